#pragma once

#include "engine/core/Object.h"
#include "game/player/interaction/StepInteractionController.h"
#include "game/progression/unlocks/UnlockableController.h"

/// A pay area with growing steps: while the player stands in it, steps come faster and faster, each paying
/// ceil(minSpend + (maxSpend - minSpend) x CurrentStepPercent()) of every owed currency to the unlockable on the
/// same object (or, for an area authored as a child of its park object, the nearest one above).
class UnlockableUnlockController : public StepInteractionController {
public:
    float minSpend = 1.0f;
    float maxSpend = 1.0f;

    template <class V>
    void Describe(V& v)
    {
        DescribeStep(v);
        v("minSpend", minSpend);
        v("maxSpend", maxSpend);
    }

    /// The unlockable on this object, else the nearest above it; found at creation.
    UnlockableController* Unlockable() const { return unlockable_.Get(); }
    /// The amount the next step pays.
    float CurrentStepAmount() const;

    /// Base begin, then the unlockable's deltas back to 0: this visit's transaction starts empty.
    void OnInteractionBegin() override;
    /// Base end, then the unlockable's transaction end.
    void OnInteractionEnd() override;
    /// The stop latch, a payable and unlockable object, and no first step while the player is still walking.
    bool CanStepInteraction() override;
    void OnStepInteraction() override;

    using StepInteractionController::GetInstance;
    InteractionController& GetInstance() override;

protected:
    InteractionController& NewInstance() override { return AddInstance<UnlockableUnlockController>(); }
    void OnCreate() override;

private:
    eng::Ref<UnlockableController> unlockable_;
};

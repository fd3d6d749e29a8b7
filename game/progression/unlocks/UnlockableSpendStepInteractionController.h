#pragma once

#include "engine/core/Object.h"
#include "game/player/interaction/StepInteractionController.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <string>

/// A pay area whose steps come faster while the player stays, each sized to the least remaining cost: the power of
/// ten one digit below it (35 pays 10, 250 pays 100), so a small remainder is never overshot by a big step.
class UnlockableSpendStepInteractionController : public StepInteractionController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeStep(v);
    }

    /// The unlockable on this object, else the nearest above it; found at creation.
    UnlockableController* Unlockable() const { return unlockable_.Get(); }

    /// 10 to the power (n - 1), at least 1, where n is the length of the least remaining cost above 0 written as
    /// text (NumberText); without an owed cost the largest double stands in.
    float GetCurrentStepAmount() const;
    /// A value as the general number format writes it: the shortest text that reads back as the same double, in
    /// plain notation below 10^15 and above 10^-5 ("35", "0.5", "1200"), in exponent notation outside ("1e+15").
    static std::string NumberText(double value);

    void OnInteractionBegin() override;
    void OnInteractionEnd() override;
    bool CanStepInteraction() override;
    void OnStepInteraction() override;

protected:
    InteractionController& NewInstance() override { return AddInstance<UnlockableSpendStepInteractionController>(); }
    void OnCreate() override;

private:
    eng::Ref<UnlockableController> unlockable_;
};

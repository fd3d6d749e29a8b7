#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/progression/unlocks/SpendController.h"

class AttractionReconstructionController;

/// The timed pay area of a burned ride's rebuild: one step of the price per time-out while the player stands in it,
/// sized by the rebuild table, flown from the player into the area.
class AttractionReconstructionSpendController : public SpendController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeSpend(v);
    }

    /// The rebuild price on this object, found at creation.
    AttractionReconstructionController* Reconstruction() const { return reconstruction_.Get(); }

    void OnInteractionBegin() override;
    void OnInteractionEnd() override;
    void OnTimeout() override;
    /// The actor has stopped and something can be paid.
    bool CanTimeInteract() override;

protected:
    InteractionController& NewInstance() override { return AddInstance<AttractionReconstructionSpendController>(); }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Ref<AttractionReconstructionController> reconstruction_;
    eng::ScopedConnection spend_;
};

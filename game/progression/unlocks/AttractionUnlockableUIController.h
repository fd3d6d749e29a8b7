#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/GameObject.h"
#include "game/progression/unlocks/UnlockableUIController.h"

/// The cost labels of a ride: layouts start at two currencies (the layout at position p serves p + 2), every label
/// has its check, and while the ride may not be paid for yet only `cleanToBuild` shows.
class AttractionUnlockableUIController : public UnlockableUIController {
public:
    eng::Ref<eng::GameObject> cleanToBuild;  ///< shown while the ride's zone is not cleared

    template <class V>
    void Describe(V& v)
    {
        DescribeLabels(v);
        v("cleanToBuild", cleanToBuild);
    }

    void UpdateState(double value, int index) override;
    void SetCosts(double value, int index) override;
    using UnlockableUIController::UpdateState;

protected:
    void OnEnable() override;
    void OnDisable() override;
    int FirstLayoutCurrencies() const override { return 2; }

    /// Every label at once to its remaining cost.
    void Unlockable_OnUnlockable(UnlockableController& sender);

private:
    eng::ScopedConnection unlockableChanged_;
};

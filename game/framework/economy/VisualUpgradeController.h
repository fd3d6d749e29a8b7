#pragma once

#include "game/framework/economy/VisualController.h"

namespace IdleFramework {

class UpgradeController;

/// A visual that follows an upgrade's current level.
class VisualUpgradeController final : public VisualController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeVisual(v);
        v("upgrade", upgrade);
    }

    int CurrentLevel() const override;
    UpgradeController* Upgrade() const { return upgrade.Get(); }
    /// Moves the subscription to the new upgrade; the same upgrade changes nothing.
    void SetUpgrade(UpgradeController* newUpgrade);

    eng::Ref<UpgradeController> upgrade;

protected:
    bool HasTarget() const override { return upgrade.Get() != nullptr; }
    void Connect() override;
};

}  // namespace IdleFramework

#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/economy/LeveledModifierController.h"

namespace IdleFramework {

class UpgradeController;

/// A modifier that follows an upgrade's level (level 1 without one), unlocked with the upgrade when asked to.
class UpgradeModifierController final : public LeveledModifierController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeModifier(v);
        v("upgrade", upgrade);
        v("useRelativeLevel", useRelativeLevel);
        v("unlocksWithUpgrade", unlocksWithUpgrade);
    }

    std::string_view EntityType() const override { return "UpgradeModifier"; }
    void Validate() override;
    /// The followed upgrade gained levels.
    void OnUpgrade() { Validate(); }

    UpgradeController* Upgrade() const { return upgrade.Get(); }

    eng::Ref<UpgradeController> upgrade;
    bool useRelativeLevel = false;
    bool unlocksWithUpgrade = false;

protected:
    void OnCreate() override;
    void OnDestroy() override { upgradeInvalidated_.Reset(); }

private:
    eng::ScopedConnection upgradeInvalidated_;
};

}  // namespace IdleFramework

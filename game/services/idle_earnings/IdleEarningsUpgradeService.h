#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/services/idle_earnings/IdleEarningsServiceBase.h"
#include "game/services/idle_earnings/IdleEarningsUpgradeView.h"

#include <vector>

namespace Bexfield::InternalDevelopment::IdleEarnings {

/// A station's capacity upgrades: caps each at the last level of its own capacity list and reports each level-up.
class IdleEarningsUpgradeService final : public IdleEarningsServiceBase {
public:
    IdleEarningsUpgradeService(const std::vector<eng::Ref<IdleEarningsUpgradeView>>& upgrades,
                               std::shared_ptr<const IdleEarningsConfig> config, eng::Engine& engine);

    /// Switches off the first view of that kind (its last level is reached).
    void DisableUpgradeUI(IdleEarningsUpgradeType type);

    eng::Sink<void(IdleEarningsUpgradeType)> OnUpgradeHappen() { return onUpgradeHappen_; }

private:
    std::vector<eng::Ref<IdleEarningsUpgradeView>> _upgradeViews;
    eng::Signal<void(IdleEarningsUpgradeType)> onUpgradeHappen_;
    std::vector<eng::ScopedConnection> levelUps_;
};

}  // namespace Bexfield::InternalDevelopment::IdleEarnings

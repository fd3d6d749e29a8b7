#pragma once

#include "engine/scene/Component.h"
#include "game/framework/economy/UpgradeController.h"

namespace IdleFramework {

/// Supplies an upgrade's prices in place of its growth rule.
class AbstractUpgradeModel : public eng::Component {
public:
    virtual UpgradeController::UpgradePrice GetPriceAtLevel(UpgradeController& upgrade, int level) = 0;

protected:
    AbstractUpgradeModel() = default;
};

}  // namespace IdleFramework

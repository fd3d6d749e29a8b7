#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string_view>
#include <vector>

namespace IdleFramework {
class UpgradeController;
}

namespace Bexfield::InternalDevelopment::EconomyABTest {

/// Gives an upgrade one of two price-curve variants at creation, by the "different_coin_prices" feature. Without an
/// authored upgrade it takes the one on its own object.
class EconomyABTestUpgradeCurveSetter final : public eng::Component {
public:
    /// The remote feature that switches unlock prices and upgrade price curves to their alternatives.
    static constexpr std::string_view kDifferentCoinPrices = "different_coin_prices";

    eng::Ref<IdleFramework::UpgradeController> upgradeController;
    std::vector<eng::Curve> curveA;  ///< the feature off
    std::vector<eng::Curve> curveB;  ///< the feature on

    template <class V>
    void Describe(V& v)
    {
        v("upgradeController", upgradeController);
        v("curveA", curveA);
        v("curveB", curveB);
    }

protected:
    void OnCreate() override;
};

}  // namespace Bexfield::InternalDevelopment::EconomyABTest

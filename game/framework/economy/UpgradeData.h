#pragma once

#include "game/framework/economy/BaseData.h"
#include "game/framework/economy/UpgradeController.h"

namespace IdleFramework {

/// The record that names an upgrade (data/records/upgrades.json) and mirrors its level and prices for the
/// interface. Its id keys the upgrade's look-up.
class UpgradeData final : public BaseData<UpgradeController> {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeRecord(v);
    }

    /// Takes the four values. The prices are new copies each time, so the record announces every validation.
    void Validate(UpgradeController& controller) override;
    using BaseData::Validate;

    int currentLevel = 0;
    int currentRelativeLevel = 0;
    UpgradeController::UpgradePrice currentBasePrice;
    UpgradeController::UpgradePrice currentPrice;
};

}  // namespace IdleFramework

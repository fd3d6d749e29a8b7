#pragma once

#include "engine/time/Routine.h"
#include "game/progression/unlocks/UpgradableController.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Bexfield::InternalDevelopment::IdleEarnings {

enum class IdleEarningsUpgradeType : std::int32_t { TruckCapacity = 0, BoxCapacity = 1 };

constexpr std::array<std::pair<IdleEarningsUpgradeType, std::string_view>, 2> EnumNames(IdleEarningsUpgradeType*)
{
    return {{{IdleEarningsUpgradeType::TruckCapacity, "TruckCapacity"},
             {IdleEarningsUpgradeType::BoxCapacity, "BoxCapacity"}}};
}

/// One of a station's two capacity upgrades (more load per trip, more room in the box), bought level by level at
/// its own pay area. Its highest level is set by the station's upgrade service from the capacity list.
class IdleEarningsUpgradeView final : public UpgradableController {
public:
    IdleEarningsUpgradeType upgradeType = IdleEarningsUpgradeType::TruckCapacity;
    std::string resourceId;

    template <class V>
    void Describe(V& v)
    {
        DescribeUpgradable(v);
        v("upgradeType", upgradeType);
        v("resourceId", resourceId);
    }

    /// Sets the highest level.
    void Initialize(int maxLevel) { _maxLevel = maxLevel; }
    /// The economy upgrade's level is below the highest level.
    bool CanUpgrade() const override;
    /// When CanUpgrade: one level of the economy upgrade, the announcement (the station raises its stored level),
    /// the next price and a dirty mark. Otherwise nothing.
    void LevelUp() override;
    int MaxLevel() const override { return _maxLevel; }

protected:
    void OnStart() override;

private:
    eng::Routine ResetCostsNextFrame();

    int _maxLevel = 0;
};

}  // namespace Bexfield::InternalDevelopment::IdleEarnings

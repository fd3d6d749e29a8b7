/*
 * Connects the idle-earnings stations to the engine: one function makes their component types
 * known to the registry, the other fills the engine's configuration service. Records have to be
 * loaded before scene data refers to them, because a configuration id is resolved at the moment it
 * is read.
 */
#include "game/services/idle_earnings/IdleEarningsComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/services/idle_earnings/IdleEarningaCameraFacer.h"
#include "game/services/idle_earnings/IdleEarningsPresenter.h"
#include "game/services/idle_earnings/IdleEarningsTruckSpeedRvRemainingTimeShower.h"

void RegisterIdleEarningsComponents(eng::data::ComponentRegistry& registry)
{
    namespace ie = Bexfield::InternalDevelopment::IdleEarnings;
    registry.Register<ie::IdleEarningsPresenter>();
    registry.Register<ie::IdleEarningsTruckView>();
    registry.Register<ie::IdleEarningsBoxView>();
    registry.Register<ie::IdleEarningsHelperView>();
    registry.Register<ie::IdleEarningsUpgradeView>();
    registry.Register<ie::IdleEarningsRewardedVideoView>();
    registry.Register<ie::Scripts::UI::IdleEarningsTruckSpeedRvRemainingTimeShower>();
    registry.Register<ie::Scripts::UI::IdleEarningaCameraFacer>();
}

bool LoadIdleEarningsRecords(eng::Engine& engine, const std::filesystem::path& dataDir)
{
    // A missing records file counts as success and leaves the service as it was.
    return Bexfield::InternalDevelopment::IdleEarnings::IdleEarningsConfigs::Of(engine).Load(dataDir / "records");
}

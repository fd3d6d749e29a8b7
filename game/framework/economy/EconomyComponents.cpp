/*
 * Ties the economy to the engine in two start-up steps: component types go into the registry that
 * scenes and templates draw on, and the record files are read into the engine's record store.
 */
#include "game/framework/economy/EconomyComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Engine.h"
#include "game/framework/economy/AbstractModifierModel.h"
#include "game/framework/economy/AbstractUpgradeModel.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/EconomyRecords.h"
#include "game/framework/economy/IdleManager.h"
#include "game/framework/economy/LevelController.h"
#include "game/framework/economy/LevelModifierController.h"
#include "game/framework/economy/ProductController.h"
#include "game/framework/economy/StaticModifierController.h"
#include "game/framework/economy/TapToFastForward.h"
#include "game/framework/economy/UpgradeController.h"
#include "game/framework/economy/UpgradeData.h"
#include "game/framework/economy/UpgradeModifierController.h"
#include "game/framework/economy/VisualLevelController.h"
#include "game/framework/economy/VisualUpgradeController.h"

void RegisterEconomyComponents(eng::data::ComponentRegistry& registry)
{
    // The concrete class is the template argument, so a new economy component that scenes should
    // author needs its own line here and its header included above.
    registry.Register<IdleFramework::IdleManager>();
    registry.Register<IdleFramework::CurrencyController>();
    registry.Register<IdleFramework::UpgradeController>();
    registry.Register<IdleFramework::LevelController>();
    registry.Register<IdleFramework::LevelModifierController>();
    registry.Register<IdleFramework::UpgradeModifierController>();
    registry.Register<IdleFramework::StaticModifierController>();
    registry.Register<IdleFramework::ProductController>();
    registry.Register<IdleFramework::VisualLevelController>();
    registry.Register<IdleFramework::VisualUpgradeController>();
    registry.Register<IdleFramework::TapToFastForward>();
}

bool LoadEconomyRecords(eng::Engine& engine, const std::filesystem::path& dataDir)
{
    // dataDir is the data root and the files sit in its records subfolder, so "data" leads to
    // data/records/currencies.json. Of() takes the store from the engine passed in, not from the
    // running one, so the caller decides which engine receives the records.
    return IdleFramework::EconomyRecords::Of(engine).Load(dataDir / "records");
}

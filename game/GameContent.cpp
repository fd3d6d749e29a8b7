/*
 * Sets the game up before any scene exists. RegisterGameContent hands the summary parts to the
 * app, registers the component types, points the animator and audio services at their folders,
 * sets one physics layer rule and then loads three sets of records, stopping at the first that
 * fails. SummariseSave and SummariseEconomy are two of those parts: plain functions that take the
 * engine and the JSON summary. Each looks up its own manager when called and leaves its keys out
 * if there is none.
 */
#include "game/GameContent.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioClips.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiComponents.h"
#include "game/GameApp.h"
#include "game/framework/economy/EconomyComponents.h"
#include "game/framework/economy/IdleManager.h"
#include "game/framework/economy/LevelController.h"
#include "game/framework/economy/UpgradeController.h"
#include "game/park/ParkComponents.h"
#include "game/park/customers/CustomerSummary.h"
#include "game/park/restrooms/RestRoomSummary.h"
#include "game/park/rides/AttractionSummary.h"
#include "game/park/stores/StoreSummary.h"
#include "game/park/vehicles/VehicleComponents.h"
#include "game/park/vehicles/VehicleSummary.h"
#include "game/park/workers/WorkerComponents.h"
#include "game/park/workers/WorkerSummary.h"
#include "game/park/zones/ZoneComponents.h"
#include "game/park/zones/ZoneSummary.h"
#include "game/player/carrying/CarryingComponents.h"
#include "game/player/characters/CharacterComponents.h"
#include "game/player/characters/PlayerComponents.h"
#include "game/player/characters/PlayerSummary.h"
#include "game/player/interaction/InteractionComponents.h"
#include "game/player/navigation/NavigationComponents.h"
#include "game/progression/tutorial/TutorialComponents.h"
#include "game/progression/tutorial/TutorialSummary.h"
#include "game/progression/unlocks/UnlockAreaComponents.h"
#include "game/progression/unlocks/UnlockModelComponents.h"
#include "game/progression/unlocks/UnlockableSummary.h"
#include "game/progression/unlocks/UpgradableSummary.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/CurrencyTransactionUnlockable.h"
#include "game/services/analytics/CurrencyTransactionUpgradable.h"
#include "game/services/analytics/CustomEventsID.h"
#include "game/services/idle_earnings/IdleEarningsComponents.h"
#include "game/services/idle_earnings/IdleEarningsSummary.h"
#include "game/services/offers/RVManager.h"
#include "game/park/customers/VIPParkCustomer.h"  // the offer names its visitor
#include "game/services/offers/VIPCustomerController.h"
#include "game/services/offers/VIPCustomerManager.h"
#include "game/services/publisher/SDKFenwyInit.h"
#include "game/services/remote_config/EconomyABTestUpgradeCurveSetter.h"
#include "game/services/remote_config/RemoteConfigurationController.h"
#include "game/services/remote_config/RemoteConfigurationObjectActivator.h"
#include "game/services/remote_config/RemoteConfigurationRemoteVersionLabel.h"
#include "game/player/carrying/ResourceTypes.h"
#include "game/framework/audio/HapticsManager.h"
#include "game/framework/audio/SoundComponents.h"
#include "engine/store/SaveStore.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/stage/StageComponents.h"
#include "game/framework/ui/InterfaceComponents.h"
#include "game/framework/save/SavedEntity.h"
#include "game/framework/save/SavedObjectController.h"
#include "game/framework/util/ApplicationManager.h"
#include "game/framework/util/StateMachine.h"

namespace {

/// What the save manager holds: every entity's bag, key by key, as the next save (at the end of a run, the quit
/// save) will store it; and how the last write went.
void SummariseSave(eng::Engine& engine, nlohmann::json& summary)
{
    // Without a save manager the summary gets neither "save" nor "lastSave", so whoever reads it
    // must treat both keys as optional.
    auto* manager = engine.FindObjectOfType<EntitySaveSystem::SaveManager>(true);
    if (manager == nullptr) {
        return;
    }
    // Must come before the bags are read below: it brings them up to date with the entities, where
    // otherwise they would show what an earlier save collected.
    manager->CollectChanges();
    if (auto* store = engine.FindService<eng::SaveStore>()) {
        // Lets pending writes finish before the status is read. Without the wait, LastWrite could
        // describe an earlier write while a newer one is still under way, and the summary would
        // depend on timing.
        store->WaitForWrites();
        const eng::SaveStore::WriteStatus last = store->LastWrite();
        // The count is tested first, because with 0 writes there is no outcome to report. With 3
        // writes and `failed` set the value is "failed: " plus the error text; with 3 writes and
        // no failure it is "written". Only the last write counts, so a failure followed by a good
        // write reads "written".
        summary["lastSave"] = last.writes == 0 ? "none" : last.failed ? "failed: " + last.error : "written";
    }
    // Made an object explicitly because a default JSON value is null: with no saved entities the
    // summary then holds an empty object under "save" instead of null.
    nlohmann::json entities = nlohmann::json::object();
    for (const auto& [id, bag] : manager->SavedData().entities) {
        nlohmann::json values = nlohmann::json::object();
        for (const auto& entry : bag->data) {
            // The stored value is a variant. The visitor is compiled for each alternative, and the
            // JSON value takes its type from the one actually held, so numbers are not turned into
            // text. An alternative added to the variant must convert to JSON or this line stops
            // compiling. The key is captured by reference, which is enough because the visitor
            // runs at once and is not kept.
            std::visit([&values, &key = entry.first](const auto& v) { values[key] = v; }, entry.second);
        }
        entities[id] = std::move(values);
    }
    summary["save"] = std::move(entities);
}

/// The four balances and the player's level, as the player sees them.
void SummariseEconomy(eng::Engine& engine, nlohmann::json& summary)
{
    auto* idle = engine.FindObjectOfType<IdleFramework::IdleManager>(true);
    if (idle == nullptr) {
        return;
    }
    // Each inner pair starts with a string, which makes the JSON library build one object with
    // four keys rather than an array of arrays.
    summary["currencies"] = {{"money", idle->CurrentMoney()},
                             {"wood", idle->CurrentWood()},
                             {"iron", idle->CurrentIron()},
                             {"glass", idle->CurrentGlass()}};
    // The player level is optional: without it the balances above are still reported and both
    // level keys are missing. Only the level is shifted, so level 0 with 30 points goes out as
    // playerLevel 1 and playerXp 30.
    if (IdleFramework::LevelController* level = idle->PlayerLevel()) {
        summary["playerLevel"] = level->CurrentLevel() + 1;  // counted from 1, as the level view shows it
        summary["playerXp"] = level->CurrentXp();
    }
}

}  // namespace

// On failure `error` holds the reason and the function stops there; the summary parts and
// component types added before that stay in place, as nothing is rolled back. On success `error`
// is left untouched, so callers must go by the return value and not by the text.
bool RegisterGameContent(GameApp& app, std::string& error)
{
    // These calls only hand over functions. No scene is built yet, which is why the parts find
    // their managers when they are called instead of receiving them here.
    app.AddSummaryPart(SummariseEconomy);
    app.AddSummaryPart(SummarisePlayer);
    app.AddSummaryPart(SummariseSave);
    app.AddSummaryPart(SummariseUnlockables);
    app.AddSummaryPart(SummariseAttractions);
    app.AddSummaryPart(SummarisePark);
    app.AddSummaryPart(SummariseStores);
    app.AddSummaryPart(SummariseRestRooms);
    app.AddSummaryPart(SummariseWorkers);
    app.AddSummaryPart(SummariseUpgradables);
    app.AddSummaryPart(SummariseZones);
    app.AddSummaryPart(SummariseVehicle);
    app.AddSummaryPart(SummariseTutorial);
    app.AddSummaryPart(SummariseStations);

    // Bound by reference so that the registrations below land in the app's own registry; a copy
    // would take them and be lost on return.
    eng::data::ComponentRegistry& registry = app.Registry();

    // Platform components that scenes author.
    registry.Register<eng::Animator>();
    registry.Register<eng::AnimatorPose>();
    registry.Register<eng::ParticleEffect>();
    // Helpers like this one register a group of types in one call, so a component that does not
    // appear in this list by name may still be registered inside one of them.
    eng::nav::RegisterNavComponents(registry);
    registry.Register<eng::BoxCollider>();
    registry.Register<eng::SphereCollider>();
    registry.Register<eng::CapsuleCollider>();
    registry.Register<eng::CharacterMover>();
    registry.Register<eng::Rigidbody>();
    eng::RegisterRenderComponents(registry);
    eng::ui::RegisterUiComponents(registry);
    // The folder is built from the run's data folder: with "data" the graphs come from
    // data/animators.
    eng::AnimatorsOf(app.GetEngine()).SetGraphDirectory(app.Options().dataDir / "animators");

    // Framework.
    registry.Register<EntitySaveSystem::SaveManager>();
    registry.Register<EntitySaveSystem::SavedEntity>();
    registry.Register<EntitySaveSystem::SavedObjectController>();
    registry.Register<StateMachine>();
    registry.Register<HapticsManager>();
    registry.Register<ApplicationManager>();
    RegisterEconomyComponents(registry);
    RegisterInterfaceComponents(registry);
    RegisterStageComponents(registry);
    RegisterSoundComponents(registry);  // eng::AudioSource too
    // Uses the same base folder as the animator graphs and the records, so starting a run with
    // another data folder switches all of them together.
    eng::AudioClipsOf(app.GetEngine()).SetDirectory(app.Options().dataDir / "sounds");
    RegisterCarryingComponents(registry);
    RegisterCharacterComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterInteractionComponents(registry);
    RegisterNavigationComponents(registry);
    RegisterParkComponents(registry);
    RegisterZoneComponents(registry);
    RegisterVehicleComponents(registry);
    RegisterWorkerComponents(registry);
    RegisterUnlockModelComponents(registry);
    RegisterUnlockAreaComponents(registry);
    RegisterTutorialComponents(registry);

    // Services.
    registry.Register<SDKFenwyInit>();
    registry.Register<AnalyticsManager>();
    registry.Register<CustomEventsID>();
    registry.Register<CurrencyTransactionUnlockable>();
    registry.Register<CurrencyTransactionUpgradable>();
    registry.Register<RVManager>();
    registry.Register<VIPCustomerManager>();
    registry.Register<VIPCustomerController>();
    RegisterIdleEarningsComponents(registry);
    registry.Register<Bexfield::Extensions::RemoteConfiguration::RemoteConfigurationController>();
    registry.Register<Bexfield::Extensions::RemoteConfiguration::RemoteConfigurationObjectActivator>();
    registry.Register<Bexfield::Extensions::RemoteConfiguration::RemoteConfigurationRemoteVersionLabel>();
    registry.Register<Bexfield::InternalDevelopment::EconomyABTest::EconomyABTestUpgradeCurveSetter>();

    // A pick-up the player cannot take yet (still settling, or no room on its back) must not block its way.
    eng::PhysicsOf(app.GetEngine())
        .IgnoreLayerCollision(eng::layers::ByName("Player"), eng::layers::ByName("Pickup"));

    // Records that scenes name by id: read before any scene is built.
    if (!LoadEconomyRecords(app.GetEngine(), app.Options().dataDir)) {
        error = "the economy records cannot be used (see the log)";
        return false;
    }
    if (!LoadIdleEarningsRecords(app.GetEngine(), app.Options().dataDir)) {  // after the upgrades they name
        error = "the idle-earnings records cannot be used (see the log)";
        return false;
    }
    // Unlike the two loaders above, which get the data folder itself, this one is given the
    // records folder inside it, data/records when the data folder is "data".
    if (!ResourceTypes::Of(app.GetEngine()).Load(app.Options().dataDir / "records")) {  // blocks name currencies
        error = "the resource kinds cannot be used (see the log)";
        return false;
    }
    return true;
}

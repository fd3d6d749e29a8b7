#pragma once

#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveStore.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntity.h"
#include "game/framework/stage/StageBaseController.h"
#include "game/framework/stage/StageComponents.h"
#include "game/framework/stage/StageManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace stage_test {

/// What happened, in order, across the stage manager's events and the stage roots' operations.
inline std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

/// A stage root that notes each stage operation with its object's name.
class RecordingStage final : public StageBaseController {
protected:
    void StageLoaded() override { Events().push_back(GetGameObject().Name() + " loaded"); }
    void StageStarted() override { Events().push_back(GetGameObject().Name() + " started"); }
    void StageUnloaded() override { Events().push_back(GetGameObject().Name() + " unloaded"); }
};

/// Three stage templates (Stage0..Stage2) in a data folder of its own, the scene loader as the engine's service, a
/// save store in a folder of its own, and a game scene built in code: the save manager, the analytics manager, the
/// stage container "Park" and the stage manager on its saved entity "stages".
class StageFixture : public eng::test::SceneFixture {
protected:
    StageFixture()
    {
        Events().clear();
        std::filesystem::create_directories(data.Path() / "templates");
        for (int i = 0; i < 3; ++i) {
            std::ofstream(data.Path() / "templates" / ("Stage" + std::to_string(i) + ".json"))
                << R"({"name": "Stage)" << i << R"(", "components": [{"type": "stage_test::RecordingStage"}],
                      "children": [{"name": "Spawn"}]})";
        }
        RegisterStageComponents(registry);
        registry.Register<RecordingStage>();
        loader = std::make_shared<eng::data::SceneLoader>(data.Path(), registry);
        engine.SetService(loader);
        engine.SetService(std::make_shared<eng::SaveStore>(saves.Path() / "save.json"));
        engine.SetStartOrder("EntitySaveSystem::SaveManager", -1000);
        engine.SetStartOrder("GameManager", 50);
        engine.SetStartOrder("StageManager", 100);
    }

    /// The game scene, built in one batch as a scene load builds it; nothing has started yet.
    void Build(int stageCount = 3, std::shared_ptr<StageTransition> transition = nullptr)
    {
        eng::Engine::Batch batch(engine);
        Create("SaveManager").AddComponent<EntitySaveSystem::SaveManager>();
        Create("Analytics").AddComponent<AnalyticsManager>();
        park = &Create("Park");
        eng::GameObject& object = Create("StageManager");
        object.AddComponent<EntitySaveSystem::SavedEntity>().id = "stages";
        stages = &object.AddComponent<StageManager>();
        stages->stageContainer = park;
        for (int i = 0; i < stageCount; ++i) {
            stages->stages.push_back(StageData{"Stage" + std::to_string(i)});
        }
        stages->transition = std::move(transition);
        Listen();
    }

    void Listen()
    {
        connections.emplace_back(stages->OnStageLoaded().Connect([](StageManager&) { Events().push_back("loaded"); }));
        connections.emplace_back(
            stages->OnStageStarted().Connect([](StageManager&) { Events().push_back("started"); }));
        connections.emplace_back(
            stages->OnStageUnloaded().Connect([](StageManager&) { Events().push_back("unloaded"); }));
    }

    /// A stored graph as an earlier run left it.
    void Store(const std::string& entityId, const EntitySaveSystem::SavedEntityData& bag)
    {
        EntitySaveSystem::SaveData graph;
        graph.entities[entityId] = std::make_shared<EntitySaveSystem::SavedEntityData>(bag);
        engine.FindService<eng::SaveStore>()->Save("save_data", graph.ToSaveValue());
    }
    /// The graph as it is stored now.
    EntitySaveSystem::SaveData Stored()
    {
        std::optional<eng::SaveValue> value = engine.FindService<eng::SaveStore>()->Load("save_data");
        return value ? EntitySaveSystem::SaveData::FromSaveValue(std::move(*value)) : EntitySaveSystem::SaveData{};
    }

    eng::test::TempDir data;
    eng::test::TempDir saves;
    eng::data::ComponentRegistry registry;
    std::shared_ptr<eng::data::SceneLoader> loader;
    eng::GameObject* park = nullptr;
    StageManager* stages = nullptr;
    std::vector<eng::ScopedConnection> connections;
};

}  // namespace stage_test

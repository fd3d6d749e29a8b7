// A scripted run of the game on the player's real templates: the park stage places the player, and "walkTo"
// steers the joystick until the player stands within reach of a point or an object.
#include "apps/headless/InputScript.h"
#include "engine/core/Log.h"
#include "game/GameApp.h"
#include "game/framework/stage/StageComponents.h"
#include "game/park/ParkStageController.h"
#include "game/player/characters/CharacterComponents.h"
#include "game/player/characters/PlayerSummary.h"
#include "tests/support/GameScenario.h"

#include <gtest/gtest.h>

namespace characters_test {
namespace {

/// The game's own player and joystick templates and the player's animator graph, in a scene of level ground with a
/// stage manager that makes a park stage, as the game will have them.
class HeadlessWalkToTest : public eng::test::GameScenario {
protected:
    HeadlessWalkToTest()
    {
        // The shipped files are copied into the scenario's data, so the run uses the real player,
        // joystick and records while the stage and the scene are written by the test.
        CopyShipped({"start_order.json", "records", "animators/Player.json"});
        CopyShippedTemplates({"Player", "TouchJoystick"});
        // The stage names its spawn point and path exits by the names of its own children. The
        // spawn at (0, 0, -12) is where the player has to appear.
        WriteData("templates/ParkStage.json", R"({"name": "Park Stage",
            "components": [{"type": "ParkStageController", "playerSpawnPosition": "Player Spawn",
                            "customersPath": ["Customers Path/Exit 0", "Customers Path/Exit 1"]}],
            "children": [{"name": "Player Spawn", "position": [0, 0, -12]},
                         {"name": "Customers Path", "children": [{"name": "Exit 0", "position": [0, 0, -24]},
                                                                 {"name": "Exit 1", "position": [0, 0, -19]}]}]})");
        // The player is placed at (6, 0, 6) on purpose, well away from the spawn, so finding it at
        // the spawn proves that the stage moved it. The ground's top is at y 0, and it spans 20 m
        // to each side and 30 m along z, which covers every point walked to.
        WriteGameScene(R"({"objects": [
            {"name": "SaveManager", "components": [{"type": "EntitySaveSystem::SaveManager"}]},
            {"name": "Stage Manager", "components": [{"type": "EntitySaveSystem::SavedEntity", "id": "stages"},
                {"type": "StageManager", "stageContainer": "Stages", "stages": [{"stageTemplate": "ParkStage"}]}]},
            {"name": "Stages"},
            {"name": "Ground", "position": [0, -0.5, 0],
             "components": [{"type": "eng::BoxCollider", "size": [40, 1, 60]}]},
            {"name": "Goal", "position": [-3, 0, 2]},
            {"template": "Player", "name": "Player", "position": [6, 0, 6]},
            {"name": "EventSystem", "components": [{"type": "eng::ui::EventSystem"}]},
            {"name": "Interface", "layer": "UI", "components": [{"type": "eng::ui::Canvas"}],
             "children": [{"template": "TouchJoystick", "name": "Touch Joystick"}]}
        ]})");
    }

    // Goes through the summary that the game writes out, so the test reads the same position a
    // scripted run reports and needs no access to the player object.
    glm::vec3 PlayerPosition(GameApp& app)
    {
        nlohmann::json summary;
        SummarisePlayer(app.GetEngine(), summary);
        const nlohmann::json& p = summary["player"]["position"];
        return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    }

    static float LevelDistance(const glm::vec3& a, const glm::vec3& b)
    {
        // Height is left out because the player rests slightly above the ground while the targets
        // are given at ground level.
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }
};

TEST_F(HeadlessWalkToTest, WalksToAPointAndThenToAnObjectAndStopsWithinReach)
{
    GameApp& app = App();
    // The component types must be registered before Boot, as the scene and its templates name them
    // as text.
    RegisterCharacterComponents(app.Registry());
    RegisterStageComponents(app.Registry());
    app.Registry().Register<ParkStageController>();
    ASSERT_TRUE(Boot());
    // The second walk begins at 3.0 s, so the first has 2.5 s for the 7.2 m from the spawn to (4,
    // -6). The goal is then 10.6 m further on.
    ASSERT_TRUE(PlayScript(R"([{"at": 0.5, "walkTo": [4, -6]}, {"at": 3.0, "walkTo": "Goal"}])", "walk"));
    eng::Engine& engine = app.GetEngine();

    // 0.1 s in, well before the first walk at 0.5 s, so only the stage can have moved the player.
    engine.RunFrames(6);
    EXPECT_LT(LevelDistance(PlayerPosition(app), {0, 0, -12}), 1e-3f) << "the park stage put the player at its spawn";
    engine.RunFrames(170);  // to 2.9 s
    EXPECT_LE(LevelDistance(PlayerPosition(app), {4, 0, -6}), InputScript::kWalkToReach);
    engine.RunFrames(300);  // to 7.9 s
    const glm::vec3 end = PlayerPosition(app);
    EXPECT_LE(LevelDistance(end, {-3, 0, 2}), InputScript::kWalkToReach);
    // Another second with no command left. Exact equality shows that the joystick was let go on
    // arrival, not merely that the player hovers within reach.
    engine.RunFrames(60);
    EXPECT_EQ(PlayerPosition(app), end) << "the walk is over: the player stands";
    // Quits before the log is checked, so warnings raised while shutting down count as well.
    app.Quit();
    ExpectNoWarnings();
}

TEST(InputScriptWalkToTest, RefusesAWalkToThatIsNeitherAPointNorAName)
{
    InputScript script;
    std::string error;
    // The bad values include a list with one number instead of two, a list with text in place of a
    // number, and a bare number.
    for (const char* bad : {R"([{"at": 1, "walkTo": [1]}])", R"([{"at": 1, "walkTo": ""}])",
                            R"([{"at": 1, "walkTo": [1, "x"]}])", R"([{"at": 1, "walkTo": 3}])"}) {
        EXPECT_FALSE(script.Parse(bad, "walk", error)) << bad;
        // The message must name the field at fault, so whoever wrote the script can find the
        // entry.
        EXPECT_NE(error.find("walkTo"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace characters_test

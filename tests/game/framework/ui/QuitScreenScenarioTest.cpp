// The game as the headless runner plays it, on a scene with the interface: a scripted Back key opens the quit
// screen, a scripted tap on its cancel button closes it, and the game goes on.
#include "apps/headless/InputScript.h"
#include "engine/core/Log.h"
#include "game/GameApp.h"
#include "game/framework/economy/EconomyRecords.h"
#include "game/framework/ui/InterfaceComponents.h"
#include "tests/support/GameScenario.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace ui_test {

class QuitScreenScenarioTest : public eng::test::GameScenario {
protected:
    QuitScreenScenarioTest()
    {
        CopyShipped({"records", "start_order.json", "animators/ScreenPopUp.json"});
        CopyShippedTemplates(kTemplates);
        WriteGameScene(R"({"objects": [
            {"template": "MainCanvas"},
            {"template": "MainCanvasVFX"},
            {"name": "EventSystem", "components": [{"type": "eng::ui::EventSystem"}]}]})");
    }

    /// The game with the interface's component types and the shipped economy records, booted.
    void BootWithInterface()
    {
        RegisterInterfaceComponents(App().Registry());
        ASSERT_TRUE(IdleFramework::EconomyRecords::Of(App().GetEngine()).Load(data / "records"));
        ASSERT_TRUE(Boot());
    }

    static constexpr std::array<const char*, 6> kTemplates = {"MainCanvas", "MainCanvasVFX",  "InGameScreen",
                                                              "QuitScreen", "SettingsScreen", "StarVFX"};
};

TEST_F(QuitScreenScenarioTest, BackOpensTheQuitScreenAndATapOnCancelClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(BootWithInterface());
    // The cancel button sits 30 units below the middle of a 1080 x 1920 screen (the quit button under it).
    ASSERT_TRUE(PlayScript(R"([{"at": 3, "key": "Back"}, {"at": 4, "tap": [540, 930]}])"));
    GameApp& app = App();
    eng::Engine& engine = app.GetEngine();

    engine.RunFrames(200);  // 3.33 s
    EXPECT_TRUE(logs->Contains("[ScreenController] Opened QuitScreen"));
    EXPECT_TRUE(engine.GetTime().Frozen()) << "the quit screen pauses the game";
    const double frozenAt = engine.GetTime().GameTime();

    engine.RunFrames(160);  // to 6 s
    EXPECT_TRUE(logs->Contains("[ScreenController] Closed QuitScreen"));
    EXPECT_FALSE(engine.GetTime().Frozen());
    EXPECT_GT(engine.GetTime().GameTime(), frozenAt + 1.0) << "the game goes on";
    app.Quit();
    ExpectNoWarnings();
}

TEST_F(QuitScreenScenarioTest, EveryInterfaceTemplateLoadsCleanly)
{
    ASSERT_NO_FATAL_FAILURE(BootWithInterface());
    GameApp& app = App();
    for (const char* name : kTemplates) {
        EXPECT_NE(app.Loader().Instantiate(app.GetEngine(), name), nullptr) << name;
    }
    for (const auto& found : app.Loader().Found().Items()) {
        ADD_FAILURE() << found.ToString();
    }
    ExpectNoWarnings();
}

TEST(ScriptedTapTest, PressesFingerZeroForOneFrameThenLiftsIt)
{
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(R"([{"at": 1, "tap": [1, "x"]}])", "script", error));
    EXPECT_NE(error.find("\"tap\" takes [x, y]"), std::string::npos) << error;
    ASSERT_TRUE(script.Parse(R"([{"at": 0, "tap": [540, 810]}])", "script", error)) << error;

    eng::Engine engine;
    std::vector<eng::TouchPhase> phases;
    engine.AddSystem(eng::FramePhase::Input, [&] { script.Apply(engine); });
    engine.AddSystem(eng::FramePhase::Tweens, [&] {
        if (engine.GetInput().TouchCount() > 0) {
            EXPECT_EQ(engine.GetInput().GetTouch(0).position, glm::vec2(540.0f, 810.0f));
            phases.push_back(engine.GetInput().GetTouch(0).phase);
        }
    });
    engine.RunFrames(4);
    EXPECT_EQ(phases, (std::vector<eng::TouchPhase>{eng::TouchPhase::Began, eng::TouchPhase::Ended}));
}

}  // namespace ui_test

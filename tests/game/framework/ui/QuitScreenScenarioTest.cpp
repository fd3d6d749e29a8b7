// The game as the headless runner plays it, on a scene with the interface: a scripted Back key opens the quit
// screen, a scripted tap on its cancel button closes it, and the game goes on.
#include "apps/headless/InputScript.h"
#include "engine/core/Log.h"
#include "game/GameApp.h"
#include "game/framework/economy/EconomyRecords.h"
#include "game/framework/ui/InterfaceComponents.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

namespace ui_test {

class QuitScreenScenarioTest : public ::testing::Test {
protected:
    QuitScreenScenarioTest()
    {
        const std::filesystem::path shipped = QUORVALE_DATA_DIR;
        for (const char* folder : {"scenes", "templates", "animators"}) {
            std::filesystem::create_directories(data / folder);
        }
        std::filesystem::copy(shipped / "records", data / "records");
        std::filesystem::copy_file(shipped / "start_order.json", data / "start_order.json");
        for (const char* name : kTemplates) {
            std::filesystem::copy_file(shipped / "templates" / (std::string(name) + ".json"),
                                       data / "templates" / (std::string(name) + ".json"));
        }
        std::filesystem::copy_file(shipped / "animators" / "ScreenPopUp.json", data / "animators" / "ScreenPopUp.json");
        std::ofstream(data / "scenes" / "index.json") << R"({"scenes": ["Game"]})";
        std::ofstream(data / "scenes" / "Game.json") << R"({"objects": [
            {"template": "MainCanvas"},
            {"template": "MainCanvasVFX"},
            {"name": "EventSystem", "components": [{"type": "eng::ui::EventSystem"}]}]})";
    }

    static constexpr std::array<const char*, 6> kTemplates = {"MainCanvas", "MainCanvasVFX",  "InGameScreen",
                                                              "QuitScreen", "SettingsScreen", "StarVFX"};

    eng::test::TempDir temp;
    eng::test::TempDir saves;
    std::filesystem::path data = temp.Path();
};

TEST_F(QuitScreenScenarioTest, BackOpensTheQuitScreenAndATapOnCancelClosesIt)
{
    auto logs = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink sink(logs);
    GameOptions options;
    options.dataDir = data;
    options.saveDir = saves.Path();
    GameApp app(options);
    RegisterInterfaceComponents(app.Registry());
    ASSERT_TRUE(IdleFramework::EconomyRecords::Of(app.GetEngine()).Load(data / "records"));
    std::string error;
    ASSERT_TRUE(app.Boot(error)) << error;

    InputScript script;
    // The cancel button sits 150 units below the middle of a 1080 x 1920 screen.
    ASSERT_TRUE(script.Parse(R"([{"at": 3, "key": "Back"}, {"at": 4, "tap": [540, 810]}])", "script", error)) << error;
    eng::Engine& engine = app.GetEngine();
    engine.AddSystem(eng::FramePhase::Input, [&] { script.Apply(engine); });

    engine.RunFrames(200);  // 3.33 s
    EXPECT_TRUE(logs->Contains("[ScreenController] Opened QuitScreen"));
    EXPECT_TRUE(engine.GetTime().Frozen()) << "the quit screen pauses the game";
    const double frozenAt = engine.GetTime().GameTime();

    engine.RunFrames(160);  // to 6 s
    EXPECT_TRUE(logs->Contains("[ScreenController] Closed QuitScreen"));
    EXPECT_FALSE(engine.GetTime().Frozen());
    EXPECT_GT(engine.GetTime().GameTime(), frozenAt + 1.0) << "the game goes on";
    app.Quit();
    for (const auto& line : logs->Lines()) {
        EXPECT_LT(line.level, eng::log::Level::Warn) << line.text;
    }
}

TEST_F(QuitScreenScenarioTest, EveryInterfaceTemplateLoadsCleanly)
{
    auto logs = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink sink(logs);
    GameOptions options;
    options.dataDir = data;
    options.saveDir = saves.Path();
    GameApp app(options);
    RegisterInterfaceComponents(app.Registry());
    ASSERT_TRUE(IdleFramework::EconomyRecords::Of(app.GetEngine()).Load(data / "records"));
    std::string error;
    ASSERT_TRUE(app.Boot(error)) << error;
    for (const char* name : kTemplates) {
        EXPECT_NE(app.Loader().Instantiate(app.GetEngine(), name), nullptr) << name;
    }
    for (const auto& found : app.Loader().Found().Items()) {
        ADD_FAILURE() << found.ToString();
    }
    for (const auto& line : logs->Lines()) {
        EXPECT_LT(line.level, eng::log::Level::Warn) << line.text;
    }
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

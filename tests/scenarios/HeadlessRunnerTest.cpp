// The headless runner as tests and scripted playthroughs use it: arguments, scripts, exit codes and the summary.
#include "apps/headless/HeadlessRunner.h"
#include "apps/headless/InputScript.h"
#include "engine/scene/Engine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Drives the headless program the way a command line does and checks exit codes, messages and the
// printed summary. The fixture turns arguments into options, runs the game on the shipped data and
// collects both output streams, which keep growing until a test clears them. Runs within one test
// share a save folder. The tests after the fixture's own call the program's main function for its
// help text, and step a bare engine to see scripted inputs arrive at their times.
class HeadlessRunnerTest : public ::testing::Test {
protected:
    int Run(std::vector<std::string> args)
    {
        HeadlessOptions options;
        options.dataDir = QUORVALE_DATA_DIR;
        options.saveDir = (dir / "save").string();
        options.logPath = (dir / "log.txt").string();
        std::string error;
        if (!ParseHeadlessArgs(args, options, error)) {
            err << error;
            // For refused arguments the 2 comes from this helper; for missing data or a bad script
            // it comes from RunHeadless.
            return 2;
        }
        return RunHeadless(options, out, err);
    }
    std::filesystem::path Write(const std::string& name, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is returned.
        std::ofstream(dir / name) << text;
        return dir / name;
    }

    eng::test::TempDir temp;
    std::filesystem::path dir = temp.Path();
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(HeadlessRunnerTest, RunsTheGivenFramesAndPrintsTheSummary)
{
    ASSERT_EQ(Run({"--frames", "90", "--summary", "--seed", "7"}), 0) << err.str();
    nlohmann::json summary = nlohmann::json::parse(out.str());
    EXPECT_EQ(summary["frames"], 90);
    // 90 frames at 60 a second are 1.5 s.
    EXPECT_NEAR(summary["gameSeconds"].get<double>(), 1.5, 1e-9);

    // Without clearing, the second summary would follow the first and the text would no longer
    // parse as one JSON document.
    out.str("");
    ASSERT_EQ(Run({"--seconds", "2", "--time-scale", "0.5", "--summary"}), 0) << err.str();
    summary = nlohmann::json::parse(out.str());
    // The length is given in real seconds: 2 s make 120 frames whatever the scale, while game time
    // runs at half speed and reaches 1 s.
    EXPECT_EQ(summary["frames"], 120);
    EXPECT_NEAR(summary["gameSeconds"].get<double>(), 1.0, 1e-9);
    EXPECT_NEAR(summary["realSeconds"].get<double>(), 2.0, 1e-9);
}

TEST_F(HeadlessRunnerTest, BadArgumentsAndDataExitWithTwo)
{
    // In order: a negative count, a word for a number, two lengths at once, a scale that is not a
    // number, an unknown flag and a flag without its value.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "-3"}, {"--frames", "ten"}, {"--seconds", "1", "--frames", "2"}, {"--time-scale", "nan"},
        {"--bogus"},        {"--script"},
    };
    for (const auto& args : bad) {
        // Cleared each time, so the message checked below belongs to this set of arguments.
        err.str("");
        EXPECT_EQ(Run(args), 2) << args[0];
        EXPECT_FALSE(err.str().empty());
    }
    // Filled in by hand because the fixture's Run always points at the shipped data.
    HeadlessOptions options;
    options.dataDir = (dir / "nowhere").string();
    options.logPath = (dir / "log.txt").string();
    EXPECT_EQ(RunHeadless(options, out, err), 2);

    const auto script = Write("bad.json", R"([{"at": 1, "joystick": [0]}])");
    err.str("");
    EXPECT_EQ(Run({"--script", script.string()}), 2);
    // The trailing space keeps "entry 10" from matching.
    EXPECT_NE(err.str().find("entry 1 "), std::string::npos) << "entries are counted from 1: " << err.str();
}

TEST_F(HeadlessRunnerTest, RefusesTimeScalesTheGameDoesNotRunAt)
{
    // Values above the range, infinite, below it and not a number. NaN compares false with
    // everything, so a plain test for too small or too large would let it through.
    for (const char* scale : {"1e30", "100.5", "inf", "-1", "nan"}) {
        err.str("");
        EXPECT_EQ(Run({"--time-scale", scale}), 2) << scale;
        EXPECT_NE(err.str().find("from 0 to 100"), std::string::npos) << scale << ": " << err.str();
    }
    // The upper bound itself is accepted.
    EXPECT_EQ(Run({"--time-scale", "100", "--frames", "3"}), 0) << err.str();
}

// Canvas y counts upwards from the bottom: the centre is at 960, and 170 below it gives the 790
// that the script taps.
TEST_F(HeadlessRunnerTest, TheQuitScreensQuitButtonEndsTheRunWithItsFinalSave)
{
    // The headless screen is 1080 x 1920 pixels, one per canvas unit: the quit screen's panel stands in the middle,
    // its Quit button 170 units below the centre.
    const auto script = Write("quit.json", R"([{"at": 1.0, "key": "Back"}, {"at": 1.5, "tap": [540, 790]}])");
    ASSERT_EQ(Run({"--seconds", "5", "--summary", "--script", script.string()}), 0) << err.str();
    const nlohmann::json summary = nlohmann::json::parse(out.str());
    // The tap falls at 1.5 s, about frame 90. The full 5 s would be 300 frames, so fewer than 120
    // means the button ended the run.
    EXPECT_LT(summary["frames"].get<int>(), 120) << "the game did not leave when Quit was pressed";
    EXPECT_TRUE(std::filesystem::exists(dir / "save" / "save.json")) << "no final save";
}

TEST(HeadlessMainTest, HelpPrintsTheUsageAndExitsWithZero)
{
    for (const char* flag : {"--help", "-h"}) {
        std::string program = "quorvale-headless";
        std::string arg = flag;
        std::string other = "--bogus";
        // Built like a real argv: writable strings and a closing null that the count of 3 leaves
        // out. The unknown flag stands before the help flag, so help has to win over the error.
        char* argv[] = {program.data(), other.data(), arg.data(), nullptr};
        testing::internal::CaptureStdout();
        const int code = HeadlessMain(3, argv);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0) << flag;
        // rfind with position 0 matches at the very start, so nothing may be printed before the
        // usage line.
        EXPECT_EQ(printed.rfind("usage: quorvale-headless", 0), 0u) << printed;
        EXPECT_NE(printed.find("--time-scale"), std::string::npos);
    }
}

TEST(InputScriptTest, AppliesTimedInputsInTheFrameTheyFallIn)
{
    eng::Engine engine;
    InputScript script;
    std::string error;
    // The entries are deliberately listed out of time order, so they must be applied by their time
    // and not by their place in the list.
    ASSERT_TRUE(script.Parse(R"([{"at": 0.5, "release": true}, {"at": 0.1, "joystick": [0, 1]},
                                 {"at": 0.2, "key": "Back"}, {"at": 0.3, "focus": false}])",
                             "test", error))
        << error;
    engine.AddSystem(eng::FramePhase::Input, [&] { script.Apply(engine); });
    bool backSeen = false;
    float vertical = 0.0f;
    // Stops before the release at 0.5, so the joystick is still held when the checks below run.
    while (engine.GetTime().UnscaledTime() < 0.45) {
        engine.Step();
        // GetKeyDown reports the press just in the frame it happens, so it is gathered over all
        // steps.
        backSeen = backSeen || engine.GetInput().GetKeyDown(eng::Key::Back);
        vertical = engine.GetInput().GetAxis("Vertical");
    }
    EXPECT_TRUE(backSeen);
    EXPECT_FALSE(engine.GetInput().GetKey(eng::Key::Back)) << "a scripted key is one press";
    EXPECT_FLOAT_EQ(vertical, 1.0f);
    EXPECT_FALSE(engine.HasFocus());
    // Five frames are about 0.08 s, which carries the time from 0.45 past the release at 0.5.
    engine.RunFrames(5);
    EXPECT_FLOAT_EQ(engine.GetInput().GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(script.Finished());

    // Not a list, an entry that is no object, a negative time, no action, an unknown key, an
    // unknown action and broken JSON.
    for (const char* text : {"{}", "[1]", R"([{"at": -1, "release": true}])", R"([{"at": 1}])",
                             R"([{"at": 1, "key": "Space"}])", R"([{"at": 1, "dance": true}])", "[{"}) {
        EXPECT_FALSE(script.Parse(text, "test", error)) << text;
    }
}

}  // namespace

/*
 * Checks how the frame pacer turns uneven real time into whole fixed steps, and how the desktop
 * program's command line is read. The pacer and the parser are called directly; the help test also
 * runs the built program through a shell.
 */
#include "apps/quorvale/DesktopRunner.h"
#include "apps/quorvale/FramePacer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <limits>
#include <string>

namespace {

TEST(FramePacerTest, StepsWholeFramesAndCarriesTheRestOfTheRealTime)
{
    FramePacer pacer(1.0 / 60.0, 15);
    EXPECT_EQ(pacer.Advance(0.010), 0);  // a fast screen: no frame yet
    EXPECT_EQ(pacer.Advance(0.010), 1);  // 20 ms: one frame, 3.3 ms left over
    EXPECT_NEAR(pacer.Pending(), 0.020 - 1.0 / 60.0, 1e-9);
    // The 3.3 ms carried over plus 33.3 ms make 36.7 ms: two frames of 16.7 ms, with 3.3 ms left
    // again.
    EXPECT_EQ(pacer.Advance(1.0 / 30.0), 2);
    int total = 0;
    for (int i = 0; i < 144; ++i) {  // one second on a 144 Hz screen is 60 frames
        total += pacer.Advance(1.0 / 144.0);
    }
    // One frame of slack covers the time carried in and rounding at a frame boundary.
    EXPECT_NEAR(total, 60, 1);
}

TEST(FramePacerTest, CatchesUpAtMostTheCapAfterAStallAndDropsTheRest)
{
    FramePacer pacer(1.0 / 60.0, 15);
    // Five seconds hold 300 frames of 1/60 s; 15 are returned and the others are dropped, not kept
    // for later calls.
    EXPECT_EQ(pacer.Advance(5.0), 15);
    EXPECT_EQ(pacer.Pending(), 0.0);
    // Negative and NaN times count as no time and must not spoil the stored remainder.
    EXPECT_EQ(pacer.Advance(-1.0), 0);
    EXPECT_EQ(pacer.Advance(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(pacer.Pending(), 0.0);
}

TEST(DesktopArgsTest, ReadsTheCommandLineAndRefusesWhatCannotBeUsed)
{
    DesktopOptions options;
    std::string error;
    ASSERT_TRUE(ParseDesktopArgs({"--window", "800x600", "--screenshot", "a.png", "--frames", "120", "--seed", "7"},
                                 options, error))
        << error;
    EXPECT_EQ(options.window, glm::ivec2(800, 600));
    EXPECT_EQ(options.screenshotPath, "a.png");
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.seed, 7);

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--window", "800"},
                                                                                     {"--window", "0x600"},
                                                                                     {"--window", "800x600x2"},
                                                                                     {"--frames", "0"},
                                                                                     {"--frames"},
                                                                                     {"--screenshot", "a.png"},
                                                                                     {"--fullscreen"}}) {
        DesktopOptions ignored;
        // Cleared for each case, so a message left by the previous one cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(ParseDesktopArgs(bad, ignored, error)) << bad.front();
        EXPECT_FALSE(error.empty());
    }
}

TEST(DesktopArgsTest, HelpPrintsTheUsageAndExitsWithZeroWithoutAWindow)
{
    for (const char* flag : {"--help", "-h"}) {
        // No display is needed: the usage is printed before any window opens.
        const std::string command = std::string("DISPLAY= '") + QUORVALE_DESKTOP_BINARY + "' " + flag + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string printed;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            printed += buffer;
        }
        const int status = pclose(pipe);
        // The exit code means something only after a normal exit, so that is tested first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << flag << ": " << printed;
        // Searching backwards from position 0 can match only at the start, so nothing may be
        // printed before the usage.
        EXPECT_EQ(printed.rfind("usage: quorvale", 0), 0u) << printed;
        EXPECT_NE(printed.find("--window"), std::string::npos);
    }
    DesktopOptions options;
    std::string error;
    // The same --fullscreen is refused above when it stands alone; a request for help makes the
    // parse succeed.
    EXPECT_TRUE(ParseDesktopArgs({"--fullscreen", "--help"}, options, error)) << error;
    EXPECT_TRUE(options.help);
}

}  // namespace

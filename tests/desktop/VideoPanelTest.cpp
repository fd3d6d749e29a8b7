// The rewarded-video panel in a real window: its two buttons decide the video, and the click that presses one
// never reaches the game underneath. The test runs itself again inside a virtual display.
#include "engine/device/LocalPublisherSdk.h"
#include "engine/scene/Engine.h"
#include "engine/sdl/DesktopBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kInsideDisplay = "QUORVALE_VIDEO_PANEL_TEST_IN_XVFB";

/// Outside the virtual display: runs the current test again inside one and checks that it passed there. False
/// when this call is already inside it, and the test body should run.
bool RanInsideXvfb()
{
    if (std::getenv(kInsideDisplay) != nullptr) {
        return false;
    }
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const fs::path log = fs::temp_directory_path() / ("quorvale-video-panel-" + std::to_string(std::random_device{}()));
    const std::string command = std::string(kInsideDisplay) + "=1 xvfb-run -a -s '-screen 0 1280x1024x24' '" +
                                fs::read_symlink("/proc/self/exe").string() +
                                "' --gtest_filter=" + info->test_suite_name() + "." + info->name() + " >'" +
                                log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    const std::string output{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::error_code ec;
    fs::remove(log, ec);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    return true;
}

void PushClick(int type, glm::ivec2 at)
{
    SDL_Event event{};
    event.type = static_cast<Uint32>(type);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = at.x;
    event.button.y = at.y;
    SDL_PushEvent(&event);
}

struct Case {
    const char* button;
    glm::ivec2 at;  ///< window pixels from the top left: the panel sits in the middle of a 540 x 960 window
    bool watched;
};

TEST(VideoPanelTest, ItsButtonsDecideTheVideoAndTheirClickNeverReachesTheGame)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0 && std::getenv(kInsideDisplay) == nullptr) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup-debian.sh installs it)";
    }
    if (RanInsideXvfb()) {
        return;
    }
    for (const Case& c : {Case{"Watched", {160, 552}, true}, Case{"Close", {378, 552}, false}}) {
        SCOPED_TRACE(c.button);
        eng::sdl::DesktopBackend backend;
        std::string error;
        ASSERT_TRUE(backend.Open("video panel", {540, 960}, error)) << error;
        backend.SetVsync(false);
        eng::Engine engine;
        eng::LocalPublisherSdk::Settings settings;
        settings.videoSeconds = 60.0;  // never runs out on its own here
        eng::SetPublisherSdk(engine, std::make_shared<eng::LocalPublisherSdk>(engine, settings));
        backend.Attach(engine);
        std::optional<bool> watched;
        ASSERT_TRUE(eng::PublisherSdkOf(engine)->ShowRewardedVideo("test", [&](bool w) { watched = w; }));

        bool gameSawTouch = false;
        for (int frame = 0; frame < 20 && !watched; ++frame) {
            if (frame == 3) {
                PushClick(SDL_MOUSEBUTTONDOWN, c.at);
            }
            if (frame == 5) {
                PushClick(SDL_MOUSEBUTTONUP, c.at);
            }
            backend.PumpEvents();
            engine.Step();
            gameSawTouch = gameSawTouch || engine.GetInput().TouchCount() > 0;
            backend.Render(engine);
            backend.Present();
        }
        ASSERT_TRUE(watched.has_value()) << "the click did not decide the video";
        EXPECT_EQ(*watched, c.watched);
        EXPECT_FALSE(gameSawTouch);
    }
}

}  // namespace

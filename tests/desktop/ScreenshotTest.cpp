// The desktop runner under a virtual display: it must start, draw the park and write what it drew.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Pixel {
    int r, g, b;
};

bool HaveXvfb()
{
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveXvfb()) {
            GTEST_SKIP() << "xvfb-run is not installed (scripts/setup-debian.sh installs it): no virtual display to "
                            "open the window on";
        }
        dir_ = fs::temp_directory_path() / ("quorvale-screenshot-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        // The park itself, without the loading scene in front of it: the same data with the game scene first.
        fs::copy(QUORVALE_DATA_DIR, dir_ / "data", fs::copy_options::recursive);
        std::ofstream(dir_ / "data" / "scenes" / "index.json") << R"({"scenes": ["Game"]})";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    /// Runs the desktop runner for `frames` frames in a 540 x 960 window; the exit code.
    int Run(int frames)
    {
        const std::string command = "cd '" + dir_.string() + "' && xvfb-run -a -s '-screen 0 1280x1024x24' '" +
                                    QUORVALE_DESKTOP_BINARY + "' --data data --save-dir save --window 540x960 " +
                                    "--screenshot out.png --frames " + std::to_string(frames) + " >run.log 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string RunLog() const
    {
        std::ifstream in(dir_ / "run.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
};

TEST_F(ScreenshotTest, ShowsTheGroundAndTheCurrencyBarWhereTheSceneDrawsThem)
{
    ASSERT_EQ(Run(120), 0) << RunLog();
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> image(
        stbi_load((dir_ / "out.png").string().c_str(), &width, &height, &channels, 3), &stbi_image_free);
    ASSERT_NE(image, nullptr) << "no readable PNG: " << RunLog();
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);
    auto at = [&](int x, int y) {  // from the top left, as the file stores it
        const stbi_uc* p = image.get() + (static_cast<std::size_t>(y) * width + x) * 3;
        return Pixel{p[0], p[1], p[2]};
    };

    // Not blank: the picture has more than a handful of colours.
    int changes = 0;
    for (int y = 0; y < height; y += 16) {
        for (int x = 1; x < width; x += 4) {
            const Pixel a = at(x - 1, y);
            const Pixel b = at(x, y);
            changes += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
        }
    }
    EXPECT_GT(changes, 20) << "the screen looks blank";

    // The lawn lies beyond the entrance plaza, around the first zone's plots: grass green, lit.
    for (const Pixel p : {at(30, 300), at(510, 380), at(270, 330)}) {
        EXPECT_GT(p.g, 120);
        EXPECT_GT(p.g, p.r + 30);
        EXPECT_GT(p.g, p.b + 30);
    }
    // The in-game screen's money counter sits at the top left on a dark panel, the player's level under it on a
    // purple badge.
    const Pixel panel = at(110, 62);
    EXPECT_LT(panel.r, 90);
    EXPECT_LT(panel.g, 90);
    EXPECT_LT(panel.b, 110);
    const Pixel badge = at(30, 120);
    EXPECT_GT(badge.b, badge.r + 30);
    EXPECT_GT(badge.b, badge.g + 60);
}

}  // namespace

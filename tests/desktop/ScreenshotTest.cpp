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

    /// Runs the desktop runner for `frames` frames in a 540 x 960 window, taking a screenshot after them unless
    /// told not to; `environment` is put before the command (NAME=value ...). The exit code.
    int Run(int frames, bool screenshot = true, const std::string& environment = "")
    {
        const std::string command =
            "cd '" + dir_.string() + "' && " + environment + " xvfb-run -a -s '-screen 0 1280x1024x24' '" +
            QUORVALE_DESKTOP_BINARY + "' --data data --save-dir save --window 540x960 " +
            (screenshot ? "--screenshot out.png " : "") + "--frames " + std::to_string(frames) + " >run.log 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// Makes `scene` (a JSON object list) the only scene of the copied data.
    void UseScene(const std::string& objects)
    {
        std::ofstream(dir_ / "data" / "scenes" / "Check.json") << R"({"objects": )" << objects << "}";
        std::ofstream(dir_ / "data" / "scenes" / "index.json") << R"({"scenes": ["Check"]})";
    }

    /// The screenshot, 540 x 960 RGB; fails the test when it is not there.
    bool LoadScreenshot()
    {
        image_.reset(stbi_load((dir_ / "out.png").string().c_str(), &width_, &height_, &channels_, 3));
        return image_ != nullptr && width_ == 540 && height_ == 960;
    }
    /// From the top left, as the file stores it.
    Pixel At(int x, int y) const
    {
        const stbi_uc* p = image_.get() + (static_cast<std::size_t>(y) * width_ + x) * 3;
        return Pixel{p[0], p[1], p[2]};
    }
    /// How many pixels of the box around (x, y), `half` pixels each way, match.
    template <class F>
    int Count(int x, int y, int half, F match) const
    {
        int count = 0;
        for (int py = y - half; py <= y + half; ++py) {
            for (int px = x - half; px <= x + half; ++px) {
                count += match(At(px, py)) ? 1 : 0;
            }
        }
        return count;
    }

    std::string RunLog() const
    {
        std::ifstream in(dir_ / "run.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> image_{nullptr, &stbi_image_free};
    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
};

bool Near(Pixel p, Pixel want, int tolerance = 40)
{
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
}

bool White(Pixel p)
{
    return p.r > 220 && p.g > 220 && p.b > 220;
}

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

// A scene of its own, seen by a camera at the origin looking along +Z (60 degrees of height over 960 pixels: 83.1
// pixels per world unit at a depth of 10): every primitive shape, a mirrored twin of a lit box, a world label and
// a world-space canvas with a half-filled bar and a line of text. Emissive colours need no light to be checked.
TEST_F(ScreenshotTest, DrawsEveryShapeAndTheWorldSpaceInterfaceWhereTheyStand)
{
    UseScene(R"([
  {"name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "eng::Camera", "fieldOfView": 60, "backgroundColor": [0.1, 0.1, 0.1, 1]}]},
  {"name": "Box", "position": [-2, 3, 10], "components": [{"type": "eng::MeshRenderer", "mesh": "Box"}]},
  {"name": "Cylinder", "position": [0, 3, 10],
   "components": [{"type": "eng::MeshRenderer", "mesh": "Cylinder", "color": [0, 1, 0, 1], "emissive": true}]},
  {"name": "Sphere", "position": [2, 3, 10],
   "components": [{"type": "eng::MeshRenderer", "mesh": "Sphere", "color": [0, 0, 1, 1], "emissive": true}]},
  {"name": "Capsule", "position": [-2, 0.5, 10],
   "components": [{"type": "eng::MeshRenderer", "mesh": "Capsule", "color": [1, 1, 0, 1], "emissive": true}]},
  {"name": "Cone", "position": [0, 0.5, 10],
   "components": [{"type": "eng::MeshRenderer", "mesh": "Cone", "color": [1, 0, 1, 1], "emissive": true}]},
  {"name": "Mirrored Box", "position": [2, 0.5, 10], "scale": [-1, 1, 1],
   "components": [{"type": "eng::MeshRenderer", "mesh": "Box"}]},
  {"name": "Plane", "position": [-2, -1.5, 10], "rotation": [-90, 0, 0], "scale": [0.1, 0.1, 0.1],
   "components": [{"type": "eng::MeshRenderer", "mesh": "Plane", "color": [1, 0.5, 0, 1], "emissive": true}]},
  {"name": "Label", "position": [1.6, -1.5, 10],
   "components": [{"type": "eng::WorldLabel", "text": "HH", "size": 0.8, "color": [1, 1, 1, 1]}]},
  {"name": "Panel", "position": [0, -3.6, 10], "scale": [0.01, 0.01, 0.01],
   "components": [{"type": "eng::ui::RectTransform", "sizeDelta": [300, 200]},
                  {"type": "eng::ui::Canvas", "renderMode": "WorldSpace"}],
   "children": [
     {"name": "Background", "components": [
       {"type": "eng::ui::RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "eng::ui::Image", "color": [0, 0, 0.5, 1]}]},
     {"name": "Fill", "components": [
       {"type": "eng::ui::RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "eng::ui::Image", "color": [1, 0, 0, 1], "imageType": "Filled", "fillMethod": "Horizontal",
        "fillAmount": 0.5}]},
     {"name": "Text", "components": [
       {"type": "eng::ui::RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
       {"type": "eng::ui::Label", "text": "HH", "fontSize": 80, "alignment": "MiddleCenter"}]}]}
])");
    ASSERT_EQ(Run(5), 0) << RunLog();
    ASSERT_TRUE(LoadScreenshot()) << "no readable 540 x 960 PNG: " << RunLog();

    const Pixel background{26, 26, 26};
    EXPECT_TRUE(Near(At(270, 231), {0, 255, 0})) << "cylinder";
    EXPECT_TRUE(Near(At(436, 231), {0, 0, 255})) << "sphere";
    EXPECT_TRUE(Near(At(104, 438), {255, 255, 0})) << "capsule";
    EXPECT_TRUE(Near(At(270, 450), {255, 0, 255})) << "cone";
    EXPECT_TRUE(Near(At(104, 605), {255, 128, 0})) << "plane, turned to face the camera";
    // A lit box shows its front face; mirrored, its winding turns over, and a renderer that misses that culls the
    // front and shows the darker inside of the back face instead.
    const Pixel box = At(104, 231);
    EXPECT_FALSE(Near(box, background, 30)) << "box";
    const Pixel mirrored = At(436, 438);
    EXPECT_TRUE(Near(mirrored, box, 8)) << "mirrored box " << mirrored.r << " against " << box.r;

    EXPECT_GT(Count(403, 605, 30, White), 150) << "the world label's text";
    // The canvas spans 249 x 166 pixels around (270, 779): the bar's left half is filled, its right half shows
    // the background, and the text sits in the lower half.
    EXPECT_TRUE(Near(At(205, 737), {255, 0, 0})) << "the filled half of the bar";
    EXPECT_TRUE(Near(At(335, 737), {0, 0, 128})) << "the empty half of the bar";
    EXPECT_GT(Count(270, 820, 30, White), 150) << "the canvas's label";
}

// A machine without a sound device (forced here, whatever this one has) plays silently: one warning, and the
// game runs to its end as usual.
TEST_F(ScreenshotTest, RunsSilentlyWithOneWarningWhenNoSoundDeviceOpens)
{
    ASSERT_EQ(Run(30, false, "SDL_AUDIODRIVER=no-such-driver"), 0) << RunLog();
    const std::string log = RunLog();
    const std::string warning = "Playing without sound";
    const std::size_t first = log.find(warning);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(warning, first + 1), std::string::npos) << log;
}

}  // namespace

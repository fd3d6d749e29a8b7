// The shipped park's first look in real windows of a phone's portrait, a square and a landscape shape: nothing the
// interface draws covers the first ride's pay area or its cost label, and the interface is sized from the window's
// short side. The test runs itself again inside a virtual display.
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/sdl/DesktopBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/GameApp.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kInsideDisplay = "QUORVALE_INTERFACE_LAYOUT_TEST_IN_XVFB";

/// Outside the virtual display: runs the current test again inside one and checks that it passed there. False
/// when this call is already inside it, and the test body should run.
bool RanInsideXvfb()
{
    if (std::getenv(kInsideDisplay) != nullptr) {
        return false;
    }
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const fs::path log =
        fs::temp_directory_path() / ("quorvale-interface-layout-" + std::to_string(std::random_device{}()));
    const std::string command = std::string(kInsideDisplay) + "=1 xvfb-run -a -s '-screen 0 1400x1100x24' '" +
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

/// A screen rectangle in pixels, origin bottom left.
struct Box {
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
    void Add(glm::vec2 p)
    {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool Overlaps(const Box& other) const
    {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    bool Inside(glm::vec2 screen) const { return min.x >= 0 && min.y >= 0 && max.x <= screen.x && max.y <= screen.y; }
};

std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "(" << box.min.x << ", " << box.min.y << ")-(" << box.max.x << ", " << box.max.y << ")";
}

/// Where a box of the world (centre and half extents) lands on the screen.
Box Project(const eng::Camera& camera, glm::vec3 centre, glm::vec3 half)
{
    Box box;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 offset{(corner & 1) != 0 ? half.x : -half.x, (corner & 2) != 0 ? half.y : -half.y,
                               (corner & 4) != 0 ? half.z : -half.z};
        box.Add(glm::vec2(camera.WorldToScreenPoint(centre + offset)));
    }
    return box;
}

struct Window {
    glm::ivec2 size;
};

class InterfaceLayoutTest : public ::testing::TestWithParam<Window> {};

TEST_P(InterfaceLayoutTest, NothingOfTheInterfaceCoversTheFirstPayAreaOrItsPrice)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0 && std::getenv(kInsideDisplay) == nullptr) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup-debian.sh installs it)";
    }
    if (RanInsideXvfb()) {
        return;
    }
    const glm::ivec2 window = GetParam().size;
    const fs::path saves = fs::temp_directory_path() / ("quorvale-layout-" + std::to_string(std::random_device{}()));
    {
        eng::sdl::DesktopBackend backend;
        std::string error;
        ASSERT_TRUE(backend.Open("interface layout", window, error)) << error;
        backend.SetVsync(false);
        GameOptions options;
        options.dataDir = QUORVALE_DATA_DIR;
        options.saveDir = saves;
        GameApp app(options);
        eng::Engine& engine = app.GetEngine();
        backend.Attach(engine);
        ASSERT_TRUE(app.Boot(error)) << error;
        for (int frame = 0; frame < 120; ++frame) {
            backend.PumpEvents();
            engine.Step();
        }
        backend.Render(engine);  // what is drawn is what is measured
        backend.Present();

        const glm::vec2 screen{backend.DrawableSize()};
        const eng::Camera* camera = eng::Camera::Main(engine);
        ASSERT_NE(camera, nullptr);
        eng::GameObject* pad = engine.Find("First Ride Pay Area/Pad");
        eng::GameObject* label = engine.Find("First Ride Plot/Locked/Cost Label");
        ASSERT_NE(pad, nullptr);
        ASSERT_NE(label, nullptr);
        const glm::vec3 padHalf = pad->GetTransform().LossyScale() * 0.5f;
        const Box payArea = Project(*camera, pad->GetTransform().Position(), padHalf);
        Box price;
        auto* labelRect = label->GetComponent<eng::ui::RectTransform>();
        ASSERT_NE(labelRect, nullptr);
        for (const glm::vec3& corner : labelRect->WorldCorners()) {
            price.Add(glm::vec2(camera->WorldToScreenPoint(corner)));
        }
        EXPECT_TRUE(payArea.Inside(screen)) << "the pay area is off the screen: " << payArea;
        EXPECT_TRUE(price.Inside(screen)) << "the price is off the screen: " << price;

        std::vector<eng::ui::DrawItem> items;
        eng::ui::CollectDrawList(engine, items);
        int drawn = 0;
        Box level;
        for (const eng::ui::DrawItem& item : items) {
            if (item.rootCanvas == nullptr ||
                item.rootCanvas->EffectiveRenderMode() != eng::ui::RenderMode::ScreenSpace) {
                continue;
            }
            const eng::ui::Rect rect = item.graphic->GetRectTransform()->ScreenRect();
            Box box;
            box.Add(rect.min);
            box.Add(rect.Max());
            ++drawn;
            const std::string name = item.graphic->GetGameObject().Name();
            EXPECT_FALSE(box.Overlaps(payArea)) << name << " " << box << " covers the pay area " << payArea;
            EXPECT_FALSE(box.Overlaps(price)) << name << " " << box << " covers the price " << price;
            if (name == "Content" && item.graphic->GetTransform().Parent() != nullptr &&
                item.graphic->GetTransform().Parent()->GetGameObject().Name() == "Player Level") {
                level = box;
            }
        }
        EXPECT_GT(drawn, 5) << "the in-game interface is not drawn";
        // The level panel is 420 units wide on a layout made for a 1080 x 1920 phone: it follows the short side
        // against 1080, held on a squarer screen to the long side against 1920.
        const float shortSide = std::min(screen.x, screen.y);
        const float longSide = std::max(screen.x, screen.y);
        const float scale = std::min(shortSide / 1080.0f, longSide / 1920.0f);
        EXPECT_NEAR(level.max.x - level.min.x, 420.0f * scale, 1.0f) << "level panel " << level;
        if (window.x * 16 == window.y * 9 || window.y * 16 == window.x * 9) {
            EXPECT_NEAR(scale, shortSide / 1080.0f, 1e-5f) << "a phone's shape follows its short side alone";
        }
        app.Quit();
    }
    std::error_code ec;
    fs::remove_all(saves, ec);
}

INSTANTIATE_TEST_SUITE_P(Windows, InterfaceLayoutTest,
                         ::testing::Values(Window{{540, 960}}, Window{{1024, 1024}}, Window{{1280, 720}}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
                         });

}  // namespace

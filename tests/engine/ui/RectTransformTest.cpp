#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace eng::ui {
namespace {

void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 size)
{
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

class RectTransformTest : public test::UiFixture {};

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizePlaceTheRectInsideItsParent)
{
    struct Row {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        glm::vec2 expectedMin, expectedSize;
    };
    // The parent spans screen (100, 200) to (500, 400): 400 x 200.
    const Row rows[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 275}, {100, 50}},
        {"top right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {390, 330}, {100, 50}},
        {"moved from the bottom left", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 10}, {130, 240}, {10, 10}},
        {"stretched with 10 inset on each side",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {110, 210},
         {380, 180}},
        {"stretched, pivot bottom left: the inset is all on the far side",
         {0, 0},
         {1, 1},
         {0, 0},
         {0, 0},
         {-20, -20},
         {100, 200},
         {380, 180}},
        {"top strip of the parent's width, 30 high", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 370}, {400, 30}},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& parent = MakeRect("Parent", canvas.GetTransform(), {100, 200}, {400, 200});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GameObject& object = Create("Child", &parent.GetTransform());
        auto& child = object.AddComponent<RectTransform>();
        child.anchorMin = row.anchorMin;
        child.anchorMax = row.anchorMax;
        child.pivot = row.pivot;
        child.anchoredPosition = row.anchoredPosition;
        child.sizeDelta = row.sizeDelta;
        ExpectRect(child.ScreenRect(), row.expectedMin, row.expectedSize);
        ExpectRect(child.LocalRect(), -row.pivot * row.expectedSize, row.expectedSize);
    }
}

TEST_F(RectTransformTest, AScaledCanvasTurnsCanvasUnitsIntoScreenPixels)
{
    // A 1000 x 2000 screen against a 2000 x 4000 design: half a pixel per canvas unit.
    GameObject& canvasObject = MakeCanvas("Canvas");
    auto& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.scaleMode = ScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {2000, 4000};
    RectTransform& panel = MakeRect("Panel", canvasObject.GetTransform(), {200, 400}, {600, 300});

    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    ExpectRect(canvas.GetRectTransform()->LocalRect(), {-1000, -2000}, {2000, 4000});
    ExpectRect(panel.ScreenRect(), {100, 200}, {300, 150});

    glm::vec2 local{0.0f};
    ASSERT_TRUE(panel.ScreenPointToLocalPoint({250, 275}, local));
    EXPECT_NEAR(local.x, 300.0f, 1e-3f);  // the middle of the panel, in its own units
    EXPECT_NEAR(local.y, 150.0f, 1e-3f);
    EXPECT_TRUE(panel.ContainsScreenPoint({101, 201}));
    EXPECT_FALSE(panel.ContainsScreenPoint({99, 201}));
}

TEST_F(RectTransformTest, TheScaleFollowsTheMatchBetweenWidthAndHeight)
{
    struct Row {
        float match;
        float expected;
    };
    // Twice as wide and equally tall as the design: width says 2, height says 1, halfway is sqrt(2).
    engine.GetInput().SetScreenSize({2000, 1000});
    auto& canvas = *MakeCanvas("Canvas").GetComponent<Canvas>();
    canvas.scaleMode = ScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1000, 1000};
    for (const Row& row : {Row{0.0f, 2.0f}, Row{1.0f, 1.0f}, Row{0.5f, 1.41421356f}}) {
        canvas.matchWidthOrHeight = row.match;
        EXPECT_NEAR(canvas.ScaleFactor(), row.expected, 1e-4f) << "match " << row.match;
    }
    canvas.referenceResolution = {0, 1000};  // unusable: one pixel per unit rather than a division by zero
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
}

TEST_F(RectTransformTest, TheShortSideScaleFollowsTheScreensShortSideInEveryShape)
{
    struct Row {
        glm::ivec2 screen;
        float expected;
    };
    // A layout made for a 1080 x 1920 phone: its short side, 1080 pixels, is the reference in either orientation, so
    // a phone turned sideways or a wide window gets the interface of a phone as tall as it is short; a squarer
    // screen is held to its long side against 1920, so that the whole layout still fits.
    auto& canvas = *MakeCanvas("Canvas").GetComponent<Canvas>();
    canvas.scaleMode = ScaleMode::ScaleWithShortSide;
    canvas.referenceResolution = {1080, 1920};
    for (const Row& row : {Row{{540, 960}, 0.5f}, Row{{1080, 1920}, 1.0f}, Row{{1280, 720}, 720.0f / 1080.0f},
                           Row{{1920, 1080}, 1.0f}, Row{{3000, 540}, 0.5f}, Row{{1024, 1024}, 1024.0f / 1920.0f},
                           Row{{1536, 2048}, 2048.0f / 1920.0f}}) {
        engine.GetInput().SetScreenSize(row.screen);
        EXPECT_NEAR(canvas.ScaleFactor(), row.expected, 1e-5f) << row.screen.x << "x" << row.screen.y;
    }
    canvas.referenceResolution = {1080, 0};  // unusable: one pixel per unit rather than a division by zero
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
}

TEST_F(RectTransformTest, AnObjectScaleGrowsTheRectAboutItsPivotAndCarriesToChildren)
{
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& icon = MakeRect("Icon", canvas.GetTransform(), {100, 100}, {100, 100});
    icon.pivot = {0.5f, 0.5f};
    icon.anchoredPosition = {150, 150};  // same place, pivot now in the middle
    icon.GetTransform().SetLocalScale({2, 2, 1});
    RectTransform& badge = MakeRect("Badge", icon.GetTransform(), {0, 0}, {10, 10});

    ExpectRect(icon.ScreenRect(), {50, 50}, {200, 200});
    ExpectRect(badge.ScreenRect(), {50, 50}, {20, 20});
}

TEST_F(RectTransformTest, ANestedCanvasIsLaidOutInItsParentCanvas)
{
    GameObject& root = MakeCanvas("Root");
    RectTransform& holder = MakeRect("Holder", root.GetTransform(), {100, 100}, {200, 200});
    GameObject& screen = MakeCanvas("Screen", 3, &holder.GetTransform());
    auto& screenRect = *screen.GetComponent<RectTransform>();
    screenRect.anchorMin = {0, 0};
    screenRect.anchorMax = {1, 1};
    screenRect.sizeDelta = {0, 0};
    RectTransform& button = MakeRect("Button", screen.GetTransform(), {10, 10}, {50, 50});

    EXPECT_FALSE(screen.GetComponent<Canvas>()->IsRootCanvas());
    ExpectRect(screenRect.ScreenRect(), {100, 100}, {200, 200});
    ExpectRect(button.ScreenRect(), {110, 110}, {50, 50});
}

}  // namespace
}  // namespace eng::ui

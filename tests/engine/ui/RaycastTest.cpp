/*
 * Builds small canvas trees and checks which graphics lie under a screen point and in which order
 * they come back. HitsAt passes the point, capacity and layer mask to RaycastAll, which fills the
 * shared hits vector, and returns the names, so a test compares names first and then reads the
 * details of that same query from hits. Elements made by Square cover the same area of the screen,
 * which leaves sorting, hierarchy, groups and layers to decide the result. The last test swaps
 * screen pixels for rays cast by FlatCamera.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycast.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::ui {
namespace {

/// Looks along +Z from z = -10; one world unit is 100 screen pixels.
class FlatCamera final : public Component, public EventCamera {
public:
    bool ScreenPointToRay(glm::vec2 screenPoint, glm::vec3& origin, glm::vec3& direction) const override
    {
        // The point (50, 20) gives a ray starting at (0.5, 0.2, -10), so x and y in the world can
        // be read straight off the pixels.
        origin = glm::vec3(screenPoint / 100.0f, -10.0f);
        direction = {0.0f, 0.0f, 1.0f};
        return true;
    }
};

class RaycastTest : public test::UiFixture {
protected:
    /// Names of what is under the point, top-most first.
    std::vector<std::string> HitsAt(glm::vec2 point, std::size_t capacity = 10, unsigned mask = kAllLayers)
    {
        std::vector<std::string> names;
        RaycastAll(engine, point, hits, capacity, mask);
        for (const RaycastResult& hit : hits) {
            names.push_back(hit.gameObject->Name());
        }
        return names;
    }
    Image& Square(const std::string& name, Transform& parent)
    {
        return MakeElement<Image>(name, parent, {100, 100}, {200, 200});
    }

    // Squares span (100, 100) to (300, 300) when their parent starts at the screen's corner, so
    // this point lies in every one of them.
    const glm::vec2 inside{150, 150};
    std::vector<RaycastResult> hits;
};

using Names = std::vector<std::string>;

TEST_F(RaycastTest, PutsHigherSortingOrdersFirstThenLaterInTheHierarchy)
{
    GameObject& popup = MakeCanvas("Popup", 5);
    GameObject& hud = MakeCanvas("Hud", 0);
    GameObject& overlay = MakeCanvas("Overlay", 5);  // same order as Popup, later: on top of it
    Square("PopupPanel", popup.GetTransform());
    Square("HudBackground", hud.GetTransform());
    Image& button = Square("HudButton", hud.GetTransform());
    Square("OverlayImage", overlay.GetTransform());

    // The two canvases of order 5 come before Hud's 0, and within Hud the later sibling covers the
    // earlier one.
    EXPECT_EQ(HitsAt(inside), (Names{"OverlayImage", "PopupPanel", "HudButton", "HudBackground"}));
    EXPECT_EQ(hits[0].sortingOrder, 5);
    EXPECT_EQ(hits[3].sortingOrder, 0);
    EXPECT_GT(hits[0].depth, hits[1].depth);
    // The capacity keeps the top-most hits: the two of order 5 stay and both Hud elements are cut.
    EXPECT_EQ(HitsAt(inside, 2), (Names{"OverlayImage", "PopupPanel"}));
    EXPECT_EQ(HitsAt({350, 150}), Names{});

    // Order 6 now beats 5, so the single slot goes to Hud's top element without anything being
    // rebuilt.
    hud.GetComponent<Canvas>()->sortingOrder = 6;
    EXPECT_EQ(HitsAt(inside, 1), Names{"HudButton"});
    EXPECT_EQ(hits[0].graphic, &button);
}

TEST_F(RaycastTest, ANestedCanvasDrawsInPlaceUnlessItOverridesSorting)
{
    GameObject& main = MakeCanvas("Main", 0);
    GameObject& top = MakeCanvas("Top", 5);
    Square("MainImage", main.GetTransform());
    // An order of 100 would beat every other canvas here if it counted; the image is expected
    // third, just above MainImage.
    GameObject& inPlace = MakeCanvas("InPlace", 100, &main.GetTransform());  // its order is not used
    GameObject& raised = MakeCanvas("Raised", 10, &main.GetTransform());
    raised.GetComponent<Canvas>()->overrideSorting = true;
    // Anchors on the parent's corners with no extra size make both nested canvases as large as
    // Main, so their squares land on the same pixels as the others.
    for (GameObject* canvas : {&inPlace, &raised}) {
        auto* rect = canvas->GetComponent<RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
    }
    Square("InPlaceImage", inPlace.GetTransform());
    Square("RaisedImage", raised.GetTransform());
    Square("TopImage", top.GetTransform());

    EXPECT_EQ(HitsAt(inside), (Names{"RaisedImage", "TopImage", "InPlaceImage", "MainImage"}));
}

TEST_F(RaycastTest, LetsTouchesThroughAGroupThatDoesNotBlockButNotThroughOneThatIgnoresIt)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Square("Below", canvas.GetTransform());
    RectTransform& window = MakeRect("Window", canvas.GetTransform(), {0, 0}, {1000, 1000});
    auto& hidden = window.GetGameObject().AddComponent<CanvasGroup>();
    hidden.alpha = 0.0f;
    hidden.blocksRaycasts = false;
    Square("WindowImage", window.GetTransform());
    Image& pinned = Square("Pinned", window.GetTransform());
    // This group blocks raycasts itself, so whether Pinned is hit depends on the window's group
    // reaching it.
    auto& own = pinned.GetGameObject().AddComponent<CanvasGroup>();
    own.ignoreParentGroups = true;

    EXPECT_EQ(HitsAt(inside), (Names{"Pinned", "Below"}));
    // With the parent groups back in force, the window's blocksRaycasts = false also covers
    // Pinned, although its own group still blocks.
    own.ignoreParentGroups = false;
    EXPECT_EQ(HitsAt(inside), (Names{"Below"}));
    hidden.SetEnabled(false);  // a disabled group has no say
    EXPECT_EQ(HitsAt(inside), (Names{"Pinned", "WindowImage", "Below"}));
}

TEST_F(RaycastTest, MissesInactiveDisabledAndNonTargetElementsAndEverythingUnderADisabledCanvas)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Square("Visible", canvas.GetTransform());
    // These elements are later siblings in the same square as Visible, so one that wrongly counted
    // would be listed ahead of it.
    Square("InactiveButton", canvas.GetTransform()).GetGameObject().SetActive(false);
    Square("DisabledImage", canvas.GetTransform()).SetEnabled(false);
    Square("Decoration", canvas.GetTransform()).raycastTarget = false;
    RectTransform& parent = MakeRect("InactiveParent", canvas.GetTransform(), {0, 0}, {1000, 1000});
    Square("UnderInactive", parent.GetTransform());
    parent.GetGameObject().SetActive(false);
    GameObject& hiddenScreen = MakeCanvas("HiddenScreen", 9);
    Square("HiddenImage", hiddenScreen.GetTransform());
    GameObject& nested = MakeCanvas("NestedOverride", 20, &hiddenScreen.GetTransform());
    // Sorting on its own does not free a nested canvas from its parent: with HiddenScreen's canvas
    // disabled, order 20 brings no hit.
    nested.GetComponent<Canvas>()->overrideSorting = true;
    Square("NestedImage", nested.GetTransform());
    hiddenScreen.GetComponent<Canvas>()->SetEnabled(false);

    EXPECT_EQ(HitsAt(inside), Names{"Visible"});
}

TEST_F(RaycastTest, FiltersLayersBeforeTheCapacitySoAnInterfaceElementBelowOthersStillCounts)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Square("Interface", canvas.GetTransform());
    // The markers are later siblings and so lie on top. If the capacity of 1 were applied before
    // the mask, a marker would take the slot and the result would be empty.
    for (int i = 0; i < 3; ++i) {
        Square("Marker" + std::to_string(i), canvas.GetTransform()).GetGameObject().SetLayer(layers::Default);
    }

    EXPECT_EQ(HitsAt(inside, 1, layers::Mask(layers::UI)), Names{"Interface"});
    EXPECT_TRUE(IsPointerOverUI(engine, inside));
    EXPECT_TRUE(IsPointerOverUI(inside));  // the current engine
    EXPECT_FALSE(IsPointerOverUI(engine, {600, 600}));
    EXPECT_EQ(HitsAt(inside, 0), Names{});

    // Child 0 is Interface, the last element on the UI layer. The point still lies over four
    // graphics, yet it no longer counts as over the interface.
    canvas.GetTransform().Child(0)->GetGameObject().SetLayer(layers::Default);
    EXPECT_FALSE(IsPointerOverUI(engine, inside));
}

TEST_F(RaycastTest, HitsAWorldSpaceCanvasThroughItsEventCameraAndBelowScreenCanvases)
{
    GameObject& world = MakeCanvas("TruckLabel", 50);
    auto& canvas = *world.GetComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    auto& root = *canvas.GetRectTransform();
    root.sizeDelta = {200, 100};  // pivot in the middle: one world unit each side at a 0.01 scale
    world.GetTransform().SetLocalPosition({0, 0, 5});
    world.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    RectTransform& button = MakeRect("WatchButton", world.GetTransform(), {-100, -50}, {200, 100});
    // MakeRect anchors to the bottom-left corner. Measured from the middle instead, (-100, -50) is
    // the canvas's own corner, so the button covers the whole canvas.
    button.anchorMin = button.anchorMax = {0.5f, 0.5f};  // from the middle of the canvas
    button.GetGameObject().AddComponent<Image>();

    EXPECT_EQ(HitsAt({50, 20}), Names{}) << "no event camera yet";
    auto& camera = Create("Camera").AddComponent<FlatCamera>();
    canvas.SetEventCamera(&camera);
    // The ray passes (0.5, 0.2) at the canvas's depth, inside its extent of 1 unit to each side
    // and 0.5 up and down.
    EXPECT_EQ(HitsAt({50, 20}), Names{"WatchButton"});
    EXPECT_EQ(HitsAt({150, 20}), Names{});  // 1.5 units right of the middle

    GameObject& hud = MakeCanvas("Hud", 0);
    MakeElement<Image>("HudPanel", hud.GetTransform(), {0, 0}, {100, 100});
    // The screen canvas wins although its order is 0 against 50: sorting orders do not lift a
    // world canvas above it.
    EXPECT_EQ(HitsAt({50, 20}), (Names{"HudPanel", "WatchButton"}));
}

}  // namespace
}  // namespace eng::ui

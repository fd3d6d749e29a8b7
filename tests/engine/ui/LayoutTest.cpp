/*
 * Checks where layout groups place rectangles and when layouts are rebuilt. The first tests build
 * a box with children, run a rebuild and compare screen rectangles with positions worked out by
 * hand; screen y grows upward, so a column starts at the box's top edge, 700, and counts down. The
 * later tests put a counting controller into the tree and watch how many passes reach it after a
 * change. RebuildLayout works on one given rectangle at once, while RebuildLayouts goes over the
 * engine's canvases and skips those where nothing has changed.
 */
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/VerticalLayout.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace eng::ui {
namespace {

// `min` is the lower left corner. The small tolerance absorbs float rounding from anchors and
// pivots.
void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 size)
{
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

class LayoutTest : public test::UiFixture {
protected:
    /// A group's rectangle spans screen (100, 100) to (500, 700).
    RectTransform& Box() { return MakeRect("Box", canvas.GetTransform(), {100, 100}, {400, 600}); }
    // The children all start in the same corner of the parent, so any spread between them in a
    // test is the layout's work.
    std::vector<RectTransform*> Children(RectTransform& parent, int count, glm::vec2 size)
    {
        std::vector<RectTransform*> children;
        for (int i = 0; i < count; ++i) {
            children.push_back(&MakeRect("Child" + std::to_string(i), parent.GetTransform(), {0, 0}, size));
        }
        return children;
    }

    GameObject& canvas = MakeCanvas("Canvas");
};

TEST_F(LayoutTest, AVerticalLayoutStacksChildrenFromTheTopWithPaddingAndSpacing)
{
    RectTransform& box = Box();
    auto& group = box.GetGameObject().AddComponent<VerticalLayout>();
    // 10 on the left and 20 at the top, as the expected positions below show.
    group.padding = {10, 0, 20, 0};
    group.spacing = 5;
    auto children = Children(box, 3, {50, 100});
    children[1]->GetTransform().GetGameObject().SetActive(false);  // not counted
    children[2]->pivot = {0.5f, 0.5f};                             // the pivot does not move it

    RebuildLayout(box);

    // The first child's lower edge is at 580 and the third one's at 475. The inactive child takes
    // neither its height nor a spacing of its own, so a single gap of 5 lies between them.
    ExpectRect(children[0]->ScreenRect(), {110, 700 - 20 - 100}, {50, 100});
    ExpectRect(children[2]->ScreenRect(), {110, 700 - 20 - 100 - 5 - 100}, {50, 100});
    EXPECT_FLOAT_EQ(PreferredSize(box, Axis::Vertical), 20 + 100 + 5 + 100);
    // Across the stacking direction the widest child counts, not the sum of the children.
    EXPECT_FLOAT_EQ(PreferredSize(box, Axis::Horizontal), 10 + 50);
}

TEST_F(LayoutTest, AHorizontalLayoutThatControlsSizesSharesTheSpaceLeftByFlexibleSizes)
{
    RectTransform& box = Box();
    auto& group = box.GetGameObject().AddComponent<HorizontalLayout>();
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.spacing = 10;
    // The group controls both sizes, so the 1 by 1 given here is replaced by what the layout
    // elements ask for.
    auto children = Children(box, 3, {1, 1});
    auto& fixed = children[0]->GetGameObject().AddComponent<LayoutElement>();
    fixed.preferredWidth = 80;
    fixed.preferredHeight = 50;
    auto& grows = children[1]->GetGameObject().AddComponent<LayoutElement>();
    grows.preferredWidth = 40;
    grows.flexibleWidth = 1;
    grows.flexibleHeight = 1;
    auto& growsMore = children[2]->GetGameObject().AddComponent<LayoutElement>();
    growsMore.preferredWidth = 40;
    growsMore.flexibleWidth = 3;

    RebuildLayout(box);

    // 400 wide: 160 preferred + 20 spacing leaves 220, shared 1 : 3.
    ExpectRect(children[0]->ScreenRect(), {100, 650}, {80, 50});
    ExpectRect(children[1]->ScreenRect(), {190, 100}, {95, 600});  // flexible height: the whole inner height
    ExpectRect(children[2]->ScreenRect(), {295, 700}, {205, 0});   // asks for no height
}

TEST_F(LayoutTest, ChildrenThatDoNotFillTheGroupSitByTheChildAlignment)
{
    RectTransform& box = Box();
    auto& group = box.GetGameObject().AddComponent<HorizontalLayout>();
    // Two children 100 wide leave 200 of the 400 free, and the alignment puts all of it on the
    // left: they start at 300 and 400, on the bottom edge at 100.
    group.childAlignment = Alignment::LowerRight;
    auto children = Children(box, 2, {100, 50});
    auto& ignored = MakeRect("Ignored", box.GetTransform(), {7, 7}, {10, 10});
    ignored.GetGameObject().AddComponent<LayoutElement>().ignoreLayout = true;

    RebuildLayout(box);

    ExpectRect(children[0]->ScreenRect(), {300, 100}, {100, 50});
    ExpectRect(children[1]->ScreenRect(), {400, 100}, {100, 50});
    // Left out of the layout, it keeps its own offset: 100 + 7 on both axes.
    ExpectRect(ignored.ScreenRect(), {107, 107}, {10, 10});
}

TEST_F(LayoutTest, AGridFillsRowsFromTheTopLeftAndReportsItsHeight)
{
    RectTransform& box = Box();
    auto& grid = box.GetGameObject().AddComponent<GridLayout>();
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    grid.padding = {5, 5, 10, 10};
    auto children = Children(box, 5, {1, 1});

    RebuildLayout(box);

    // A column step is the 100 cell plus the 10 gap, so the third cell starts at 105 + 2 * 110 =
    // 325. The fourth child opens the second row, 50 + 20 lower than the first.
    ExpectRect(children[0]->ScreenRect(), {105, 700 - 10 - 50}, {100, 50});
    ExpectRect(children[2]->ScreenRect(), {325, 700 - 10 - 50}, {100, 50});
    ExpectRect(children[3]->ScreenRect(), {105, 700 - 10 - 50 - 20 - 50}, {100, 50});
    // Five children in three columns need two rows, and the row that is not full counts at full
    // height.
    EXPECT_FLOAT_EQ(PreferredSize(box, Axis::Vertical), 10 + 50 + 20 + 50 + 10);
    EXPECT_FLOAT_EQ(PreferredSize(box, Axis::Horizontal), 5 + 3 * 100 + 2 * 10 + 5);
}

TEST_F(LayoutTest, AFlexibleGridTakesAsManyColumnsAsFitTheWidth)
{
    RectTransform& box = Box();
    auto& grid = box.GetGameObject().AddComponent<GridLayout>();
    grid.cellSize = {120, 120};
    grid.spacing = {20, 0};
    auto children = Children(box, 4, {1, 1});

    RebuildLayout(box);

    EXPECT_EQ(grid.ColumnCount(), 3);  // three cells and two gaps take exactly the 400 of the box
    // The fourth child wraps to the second row. There is no vertical gap, so its lower edge is 700
    // - 2 * 120 = 460.
    ExpectRect(children[3]->ScreenRect(), {100, 460}, {120, 120});
}

TEST_F(LayoutTest, NestedGroupsSizeFromTheirChildrenBeforeTheParentPlacesThem)
{
    RectTransform& box = Box();
    auto& column = box.GetGameObject().AddComponent<VerticalLayout>();
    column.childControlHeight = true;
    // One unit high on purpose: the 70 expected below can come only from the row's own children.
    RectTransform& row = MakeRect("Row", box.GetTransform(), {0, 0}, {400, 1});
    row.GetGameObject().AddComponent<HorizontalLayout>();
    Children(row, 2, {50, 70});
    RectTransform& after = MakeRect("After", box.GetTransform(), {0, 0}, {400, 1});
    after.GetGameObject().AddComponent<LayoutElement>().preferredHeight = 30;

    RebuildLayouts(engine);

    // The row's height must be known before the column places anything, because the next element
    // starts where the row ends: 700 - 70 = 630, then 630 - 30 = 600. Placing parents first would
    // use the row's old height.
    ExpectRect(row.ScreenRect(), {100, 630}, {400, 70});
    ExpectRect(after.ScreenRect(), {100, 600}, {400, 30});
}

TEST_F(LayoutTest, ASafeAreaPanelFitsTheDeviceSafeAreaCutToTheScreen)
{
    auto& panel = Create("SafeArea", &canvas.GetTransform()).AddComponent<SafeArea>();
    RectTransform& rect = *panel.GetGameObject().GetComponent<RectTransform>();
    // The panel has a usable rectangle before any rebuild, and with no safe area set it already
    // spans the screen.
    ExpectRect(rect.ScreenRect(), {0, 0}, {1000, 2000});  // no safe area set: the whole screen

    engine.GetInput().SetSafeArea({0, 100, 1000, 1800});
    RebuildLayouts(engine);
    ExpectRect(rect.ScreenRect(), {0, 100}, {1000, 1800});

    // Horizontally -50 to 1950 is cut to 0 to 1000, and vertically 1900 to 2400 is cut to 1900 to
    // 2000, which leaves a height of 100.
    engine.GetInput().SetSafeArea({-50, 1900, 2000, 500});  // reaches past the screen
    RebuildLayouts(engine);
    ExpectRect(rect.ScreenRect(), {0, 1900}, {1000, 100});
}

/// A layout controller that counts the passes it takes part in.
class CountingController final : public Component, public ILayoutController {
public:
    // A pass calls this for each axis, so counting the horizontal call alone makes one pass count
    // as one.
    void SetLayout(Axis axis) override { passes += axis == Axis::Horizontal ? 1 : 0; }
    int passes = 0;
};

TEST_F(LayoutTest, LayoutsAreRebuiltOnlyWhenSomethingUnderThemChanged)
{
    RectTransform& box = Box();
    auto& group = box.GetGameObject().AddComponent<VerticalLayout>();
    group.childControlHeight = true;
    auto& counter = box.GetGameObject().AddComponent<CountingController>();
    auto children = Children(box, 2, {50, 100});
    GameObject& other = MakeCanvas("Other");
    // Sits under a second canvas that the changes to the first must not disturb. Its count stays
    // at 2, the first pass and the confirming one, until the screen itself changes.
    auto& untouched = MakeRect("Panel", other.GetTransform(), {0, 0}, {10, 10})
                          .GetGameObject()
                          .AddComponent<CountingController>();

    RebuildLayouts(engine);
    RebuildLayouts(engine);  // a pass after a change confirms that the layout has settled
    const int settled = counter.passes;
    RebuildLayouts(engine);
    RebuildLayouts(engine);
    EXPECT_EQ(counter.passes, settled) << "nothing changed: no pass";
    EXPECT_EQ(untouched.passes, 2);

    // Each change brings a pass, and the layout follows it.
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes pile up in this order on the same box and are never undone. The first child
    // stays active throughout, because the checks after the loop measure it.
    const std::vector<Change> changes = {
        {"a child's size", [&] { children[0]->sizeDelta.y = 40; }},
        {"the group's rectangle", [&] { box.anchoredPosition.y = 150; }},
        {"a new child", [&] { MakeRect("Added", box.GetTransform(), {0, 0}, {50, 30}); }},
        {"a child switched off", [&] { children[1]->GetGameObject().SetActive(false); }},
        {"a layout element's size",
         [&] { children[0]->GetGameObject().GetOrAddComponent<LayoutElement>().preferredHeight = 70; }},
        {"the group's padding, marked", [&] {
             // The other changes are noticed by the rebuild without help; this field of the group
             // is changed together with an explicit mark.
             group.padding.top = 25;
             MarkLayoutForRebuild(box);
         }},
        {"the screen", [&] { engine.GetInput().SetScreenSize({1000, 1800}); }},
    };
    for (const Change& change : changes) {
        const int before = counter.passes;
        change.make();
        RebuildLayouts(engine);
        EXPECT_GT(counter.passes, before) << change.what;
        // Lets the confirming pass happen before the count is taken, so that the next rebuild can
        // be required to do nothing.
        RebuildLayouts(engine);
        const int after = counter.passes;
        RebuildLayouts(engine);
        EXPECT_EQ(counter.passes, after) << change.what << ": settled again";
    }
    // The last state laid out as a fresh pass would lay it out.
    const Rect first = children[0]->ScreenRect();
    // A forced rebuild must leave the rectangle where the change-driven ones put it; a difference
    // would mean that a change had been missed.
    RebuildLayout(box);
    ExpectRect(children[0]->ScreenRect(), first.min, first.size);
    // The height comes from the layout element's 70, since the group controls heights, and no
    // longer from the 40 set directly by the first change.
    EXPECT_NEAR(first.size.y, 70.0f, 1e-3f);
    EXPECT_GT(untouched.passes, 2) << "the screen changed for every canvas";
}

TEST_F(LayoutTest, ACanvasWithNothingToLayOutIsLaidOutOnceItGetsAGroupAndANestedCanvasMovedOutBecomesARoot)
{
    RectTransform& box = Box();
    auto children = Children(box, 2, {50, 100});
    // A canvas nested in the box: its contents are laid out as part of the outer canvas until it
    // is moved out.
    GameObject& inner = MakeCanvas("Inner", 0, &box.GetTransform());
    RectTransform& innerBox = MakeRect("InnerBox", inner.GetTransform(), {0, 0}, {100, 100});
    auto& innerCounter = innerBox.GetGameObject().AddComponent<CountingController>();
    // Two rebuilds, so that the canvas has settled and the group added later is the one reason for
    // a new pass.
    RebuildLayouts(engine);
    RebuildLayouts(engine);
    const int nested = innerCounter.passes;
    const Rect unplaced = children[1]->ScreenRect();
    ExpectRect(unplaced, {100, 100}, {50, 100});  // where its own rectangle puts it

    box.GetGameObject().AddComponent<VerticalLayout>();
    RebuildLayouts(engine);
    // Asks for a clear move up from 100 and not for an exact spot, since the placing itself is
    // covered by the tests above.
    EXPECT_GT(children[1]->ScreenRect().min.y, unplaced.min.y + 100.0f) << "placed by the group added to the box";

    // Taken out from under the canvas, the inner canvas is a root of its own and still laid out.
    inner.GetTransform().SetParent(nullptr);
    RebuildLayouts(engine);
    EXPECT_GT(innerCounter.passes, nested);
    const int alone = innerCounter.passes;
    // Moving the canvas out caused one pass already. This second change shows that rectangles
    // below it are now watched on behalf of the new root.
    innerBox.sizeDelta.x = 60;
    RebuildLayouts(engine);
    EXPECT_GT(innerCounter.passes, alone) << "a change under the new root brings a pass";
}

TEST_F(LayoutTest, ALayoutComponentThatComesToTakePartUnderACanvasBringsItsPass)
{
    // Each case starts from a canvas that has settled with nothing to lay out, then lets one layout controller
    // come to take part in the canvas's pass by one kind of change.
    struct Case {
        const char* what;
        // Builds the controller in a state where it takes no part yet. The lambdas spell out their
        // reference return type, as a deduced one would drop the reference and return a copy.
        std::function<CountingController&(GameObject& canvasObject, RectTransform& box)> arrange;
        std::function<void(CountingController&, RectTransform& box)> change;
    };
    // Used by the first case, which switches on the object above the controller and leaves the
    // controller alone.
    const auto parentOf = [](CountingController& c) -> GameObject& {
        return c.GetTransform().Parent()->GetGameObject();
    };
    const std::vector<Case> cases = {
        {"an object above it switched on",
         [&](GameObject&, RectTransform& box) -> CountingController& {
             RectTransform& off = MakeRect("Off", box.GetTransform(), {0, 0}, {10, 10});
             off.GetGameObject().SetActive(false);
             return MakeElement<CountingController>("Counted", off.GetTransform(), {0, 0}, {5, 5});
         },
         [&](CountingController& c, RectTransform&) { parentOf(c).SetActive(true); }},
        {"the component enabled",
         [&](GameObject&, RectTransform& box) -> CountingController& {
             // Disabled right after it is added and before any rebuild runs, so no pass can have
             // counted it.
             auto& counted = MakeElement<CountingController>("Counted", box.GetTransform(), {0, 0}, {5, 5});
             counted.SetEnabled(false);
             return counted;
         },
         [](CountingController& c, RectTransform&) { c.SetEnabled(true); }},
        {"its object moved under the canvas",
         [&](GameObject&, RectTransform&) -> CountingController& {
             // Has no canvas above it, so the controller is active and enabled here but belongs to
             // no canvas's pass.
             GameObject& elsewhere = Create("Elsewhere");
             return MakeElement<CountingController>("Counted", elsewhere.GetTransform(), {0, 0}, {5, 5});
         },
         [](CountingController& c, RectTransform& box) { c.GetTransform().SetParent(&box.GetTransform()); }},
        {"on the canvas's own object",
         [&](GameObject& canvasObject, RectTransform&) -> CountingController& {
             // The controller sits on the root itself, which a search that looked at the canvas's
             // children alone would miss.
             auto& counted = canvasObject.AddComponent<CountingController>();
             counted.SetEnabled(false);
             return counted;
         },
         [](CountingController& c, RectTransform&) { c.SetEnabled(true); }},
        {"below a nested canvas",
         [&](GameObject&, RectTransform& box) -> CountingController& {
             // The controller lies below a second canvas, so enabling it has to bring a pass of
             // the outermost one.
             GameObject& inner = MakeCanvas("Inner", 0, &box.GetTransform());
             auto& counted = MakeElement<CountingController>("Counted", inner.GetTransform(), {0, 0}, {5, 5});
             counted.SetEnabled(false);
             return counted;
         },
         [](CountingController& c, RectTransform&) { c.SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        GameObject& canvasObject = MakeCanvas(std::string("Canvas for ") + c.what);
        RectTransform& box = MakeRect("Box", canvasObject.GetTransform(), {0, 0}, {100, 100});
        CountingController& counted = c.arrange(canvasObject, box);
        RebuildLayouts(engine);
        RebuildLayouts(engine);
        // Guards the arrangement: a controller that already took part would make the count after
        // the change meaningless.
        EXPECT_EQ(counted.passes, 0) << c.what;

        c.change(counted, box);
        RebuildLayouts(engine);
        // Exactly one pass, from a single rebuild. Zero would mean that the change went unnoticed.
        EXPECT_EQ(counted.passes, 1) << c.what;
        canvasObject.SetActive(false);  // out of the way of the next case
    }
}

/// Once, in its first pass, gives a rectangle under another canvas a layout controller of its own.
class GroupGiver final : public Component, public ILayoutController {
public:
    // Called for both axes and again in later passes, so the check on `given` is what keeps it to
    // one added controller. The axis makes no difference here.
    void SetLayout(Axis) override
    {
        if (target != nullptr && given == nullptr) {
            given = &target->GetGameObject().AddComponent<CountingController>();
        }
    }
    RectTransform* target = nullptr;
    // Stays null until the first pass has run, which lets the test tell that the controller was
    // added at all.
    CountingController* given = nullptr;
};

TEST_F(LayoutTest, AComponentAddedByOneCanvassPassTakesPartInALaterCanvassPassOfTheSameRebuild)
{
    auto& giver = MakeElement<GroupGiver>("Giver", canvas.GetTransform(), {0, 0}, {10, 10});
    // Made after the canvas that holds the giver. The test depends on the two passes running in
    // that order, with the giver's first.
    GameObject& later = MakeCanvas("Later");
    RectTransform& box = MakeRect("Box", later.GetTransform(), {0, 0}, {100, 100});
    // Set before the rebuild, because a pass that finds no target adds nothing.
    giver.target = &box;
    RebuildLayouts(engine);
    ASSERT_NE(giver.given, nullptr);
    EXPECT_EQ(giver.given->passes, 1) << "the later canvas's pass ran after the change, in the same rebuild";
}

}  // namespace
}  // namespace eng::ui

/*
 * Opens and closes screens by template name on a real ScreenController and checks the sorting
 * orders, the stack, the freezing of game time and the Back key. The templates are JSON files that
 * the fixture writes before a test runs. Closes without an animation show their effect in the same
 * call, while animated ones need frames to run. Those tests therefore follow a screen through an
 * eng::Ref, which turns false once the screen is destroyed, where a raw pointer would dangle.
 */
#include "engine/ui/Canvas.h"
#include "game/framework/ui/QuitScreen.h"
#include "game/framework/ui/QuitScreenHelper.h"
#include "game/framework/ui/ScreenController.h"
#include "tests/game/framework/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace ui_test {

using Merrowin::UI::Screen;
using Merrowin::UI::ScreenController;
using Merrowin::UI::ScreenTemplate;

class ScreenControllerTest : public UiFixture {
protected:
    ScreenControllerTest()
    {
        // Several templates share a class on purpose: PopUpB, PausingB and AnimatedPausing are all
        // ScreenB. This lets the tests show that the controller matches screens by class and not
        // by template name.
        WriteScreen("Base", "ui_test::ScreenA", /*popUp=*/false, /*pause=*/false, /*sortingOrder=*/10);
        WriteScreen("OtherBase", "ui_test::ScreenC", false, false, 4);
        WriteScreen("PopUpB", "ui_test::ScreenB", true, false);
        WriteScreen("PopUpC", "ui_test::ScreenC", true, false);
        WriteScreen("PausingB", "ui_test::ScreenB", true, true);
        WriteScreen("PausingC", "ui_test::ScreenC", true, true);
        WriteScreen("AnimatedPausing", "ui_test::ScreenB", true, true, 0, /*animated=*/true);
        WriteScreen("Quit", "QuitScreen", true, true, 0, true);
        controller = &Create("Controller").AddComponent<ScreenController>();
        RunFrames(1);
    }

    static int OrderOf(const Screen<>* screen) { return screen->Canvas()->sortingOrder; }
    std::vector<std::string> StackClasses() const
    {
        std::vector<std::string> classes;
        for (const auto& screen : controller->ScreenStack()) {
            // An entry whose screen was destroyed but not removed shows up as "(gone)" in a failed
            // comparison instead of being dereferenced.
            classes.emplace_back(screen ? screen->TypeName() : "(gone)");
        }
        return classes;
    }

    ScreenController* controller = nullptr;
};

TEST_F(ScreenControllerTest, PopUpsSortAtZeroThenTopPlusTwoThenTopPlusOne)
{
    EXPECT_EQ(OrderOf(controller->OpenScreen({"PopUpB"})), 0);  // over an empty stack

    Screen<>* base = controller->OpenScreen({"Base"});  // a base screen replaces the pop-up
    ASSERT_EQ(controller->StackCount(), 1);
    EXPECT_EQ(OrderOf(base), 10);
    // The sorting order of 0 written in the pop-up's template is overridden. Directly over a base
    // screen the gap is two, 10 + 2 = 12, and over another pop-up it is one, 12 + 1 = 13.
    Screen<>* first = controller->OpenScreen({"PopUpB"});
    EXPECT_EQ(OrderOf(first), 12);
    Screen<>* second = controller->OpenScreen({"PopUpC"});
    EXPECT_EQ(OrderOf(second), 13);
    EXPECT_EQ(controller->CurrentScreen(), second);
    EXPECT_EQ(ScreenController::CurrentSortingOrder(), 13);
    EXPECT_EQ(StackClasses(), (std::vector<std::string>{"ui_test::ScreenA", "ui_test::ScreenB", "ui_test::ScreenC"}));
}

TEST_F(ScreenControllerTest, TheClassOnTopIsReturnedButOneLowerDownOpensAgainAbove)
{
    Screen<>* base = controller->OpenScreen({"Base"});
    Screen<>* popUp = controller->OpenScreen({"PopUpB"});
    // ScreenB is on top, so the open screen comes back and nothing is added to the stack.
    EXPECT_EQ(controller->OpenScreen({"PausingB"}), popUp);  // another template of the same exact class
    EXPECT_EQ(controller->StackCount(), 2);

    // With ScreenC on top, the ScreenB beneath it no longer counts as open. The next request
    // builds a second one, and the stack becomes A, B, C, B.
    Screen<>* again = controller->OpenScreen({"PopUpC"});
    Screen<>* secondB = controller->OpenScreen({"PopUpB"});
    EXPECT_NE(secondB, popUp);
    EXPECT_EQ(controller->StackCount(), 4);
    EXPECT_NE(again, nullptr);
    EXPECT_NE(base, nullptr);
}

TEST_F(ScreenControllerTest, ClosingWithoutAnimationRemovesTheTopmostOfTheClassInTheSameCall)
{
    controller->OpenScreen({"Base"});
    controller->OpenScreen({"PopUpB"});
    controller->OpenScreen({"PopUpC"});
    // PopUpB lies under PopUpC here, so the close has to look below the top and take out a middle
    // entry while leaving the one above in place.
    controller->CloseScreen(ScreenTemplate{"PopUpB"}, /*destroyImmediately=*/false);  // no animator: at once
    EXPECT_EQ(StackClasses(), (std::vector<std::string>{"ui_test::ScreenA", "ui_test::ScreenC"}));

    controller->CloseScreen(ScreenTemplate{"PopUpB"}, false);  // none open: nothing happens
    EXPECT_EQ(controller->StackCount(), 2);
    EXPECT_TRUE(logs->Contains("[ScreenController] Closed ui_test::ScreenB"));
}

TEST_F(ScreenControllerTest, PausingScreensHoldTheGameFrozenUntilTheLastOneCloses)
{
    // A scale other than 1 makes it visible whether the last release restores the earlier value or
    // just resets to normal speed.
    engine.GetTime().SetTimeScale(0.5f);  // set outright by the developer tool
    controller->OpenScreen({"Base"});
    Screen<>* first = controller->OpenScreen({"PausingB"});
    Screen<>* second = controller->OpenScreen({"PausingC"});
    // Each pausing screen adds a hold of its own, and the time scale reads 0 while at least one
    // hold is left.
    EXPECT_EQ(engine.GetTime().FreezeCount(), 2);
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);

    // The lower screen closes first, so releasing a hold must not depend on being on top. The
    // frames that follow would expose a release that comes too early.
    first->CloseThisScreen(true);
    RunFrames(3);
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f) << "one pausing screen is still open";

    second->CloseThisScreen(true);
    EXPECT_EQ(engine.GetTime().FreezeCount(), 0);
    EXPECT_EQ(engine.GetTime().TimeScale(), 0.5f) << "back to the scale set outright, not to 1";
}

TEST_F(ScreenControllerTest, APausingBaseScreenReplacingAnotherKeepsOneHold)
{
    WriteScreen("PausingBase", "ui_test::ScreenB", false, true);
    WriteScreen("OtherPausingBase", "ui_test::ScreenC", false, true);
    controller->OpenScreen({"PausingBase"});
    controller->OpenScreen({"OtherPausingBase"});
    // The outgoing base screen must give back its hold when the new one takes its own. A leaked
    // hold would make this 2 and keep the game frozen after ResetStack.
    EXPECT_EQ(engine.GetTime().FreezeCount(), 1);
    controller->ResetStack();
    EXPECT_FALSE(engine.GetTime().Frozen());
}

// The animation has to advance while game time stands still. Otherwise a pausing screen could
// never finish closing, and its own hold would never be released.
TEST_F(ScreenControllerTest, APausingScreenWithAnAnimatedCloseClosesWhileTheGameIsFrozen)
{
    controller->OpenScreen({"Base"});
    Screen<>* popUp = controller->OpenScreen({"AnimatedPausing"});
    eng::Ref<Screen<>> handle(popUp);
    const double frozenAt = engine.GetTime().GameTime();
    popUp->CloseThisScreen(false);
    EXPECT_TRUE(handle->IsClosing());
    EXPECT_EQ(controller->CurrentScreen(), popUp) << "it stays on the stack while its animation plays";

    RunFrames(20);  // a third of a second of unscaled time; the clip lasts half a second
    ASSERT_TRUE(handle);
    EXPECT_TRUE(engine.GetTime().Frozen());
    EXPECT_EQ(engine.GetTime().GameTime(), frozenAt);

    // Together with the first 20 frames this makes 40, about 0.67 s at 60 frames a second, which
    // is past the end of the 0.5 s clip.
    RunFrames(20);
    EXPECT_FALSE(handle);
    EXPECT_EQ(controller->StackCount(), 1);
    EXPECT_FALSE(engine.GetTime().Frozen());
}

TEST_F(ScreenControllerTest, OpeningTheClassOfAClosingScreenOpensANewOneThatOutlivesTheAnimation)
{
    controller->OpenScreen({"Base"});
    eng::Ref<Screen<>> closing(controller->OpenScreen({"AnimatedPausing"}));
    controller->CloseScreen(ScreenTemplate{"AnimatedPausing"}, false);
    controller->CloseScreen(ScreenTemplate{"AnimatedPausing"}, false);  // a second close starts nothing new

    // The closing screen is still on the stack and has the class asked for, but it is not handed
    // back, because it will be gone when its clip ends.
    eng::Ref<Screen<>> reopened(controller->OpenScreen({"AnimatedPausing"}));
    ASSERT_TRUE(reopened);
    EXPECT_NE(reopened.Get(), closing.Get());

    // When the old clip ends, the controller must remove that very screen. Removing the topmost
    // ScreenB instead would destroy the reopened one.
    RunFrames(40);
    EXPECT_FALSE(closing);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(controller->CurrentScreen(), reopened.Get());
    // The old screen's hold is released and the new one's remains. The single log line below shows
    // that the second CloseScreen did not close anything again.
    EXPECT_EQ(engine.GetTime().FreezeCount(), 1);
    EXPECT_EQ(LogCount("[ScreenController] Closed ui_test::ScreenB"), 1);
}

TEST_F(ScreenControllerTest, ABaseScreenDestroysClosingPopUpsAndTheirAnimationsNeverFinish)
{
    controller->OpenScreen({"Base"});
    eng::Ref<Screen<>> closing(controller->OpenScreen({"AnimatedPausing"}));
    closing->CloseThisScreen(false);
    // Two frames leave the clip far from its end, so the base screen arrives in the middle of the
    // close.
    RunFrames(2);

    controller->OpenScreen({"OtherBase"});
    EXPECT_FALSE(closing);
    EXPECT_EQ(StackClasses(), (std::vector<std::string>{"ui_test::ScreenC"}));
    // These frames run past the moment when the clip would have ended. A leftover callback would
    // show up as a changed stack.
    RunFrames(40);
    EXPECT_EQ(StackClasses(), (std::vector<std::string>{"ui_test::ScreenC"}));
    EXPECT_FALSE(engine.GetTime().Frozen());
}

TEST_F(ScreenControllerTest, ATemplateThatCannotBeBuiltOpensNothing)
{
    ExpectErrors();
    // This template exists and is well formed but carries no screen component, while "Missing"
    // below has no file at all. Both must give null and leave the stack empty.
    WriteTemplate("NotAScreen", R"({"name": "Plain", "components": [{"type": "eng::ui::RectTransform"}]})");
    EXPECT_EQ(controller->OpenScreen({"NotAScreen"}), nullptr);
    EXPECT_EQ(controller->OpenScreen({"Missing"}), nullptr);
    EXPECT_EQ(controller->StackCount(), 0);
    EXPECT_TRUE(logs->Contains("has no screen on its root object"));
}

/// Presses the Back key in the input phase of the next frame and lets go of it in the frame after.
class BackKey {
public:
    explicit BackKey(eng::Engine& engine) : engine_(engine)
    {
        // The engine keeps this callback with a pointer to the object, so a BackKey must stay
        // alive while frames run. Clearing the flag after use limits the key to one frame down.
        engine.AddSystem(eng::FramePhase::Input, [this] {
            engine_.GetInput().SetKey(eng::Key::Back, pressNext_);
            pressNext_ = false;
        });
    }
    void Press()
    {
        pressNext_ = true;
        // The second frame releases the key. Without it, two calls in a row would look like one
        // long press.
        engine_.RunFrames(2);
    }

private:
    eng::Engine& engine_;
    bool pressNext_ = false;
};

TEST_F(ScreenControllerTest, BackOpensTheQuitScreenAndClosesItWithItsAnimation)
{
    auto& helper = Create("Quit Helper").AddComponent<Merrowin::UI::QuitScreenHelper>();
    helper.screenController = controller;
    helper.quitScreen = {"Quit"};
    BackKey back(engine);

    back.Press();
    EXPECT_EQ(controller->StackCount(), 0) << "with no screen open the key does nothing";

    controller->OpenScreen({"Base"});
    back.Press();
    ASSERT_EQ(StackClasses(), (std::vector<std::string>{"ui_test::ScreenA", "QuitScreen"}));
    EXPECT_TRUE(engine.GetTime().Frozen());

    // The same key now closes the screen. Its template is animated, so it stays current and merely
    // reports that it is closing until the frames below have run.
    back.Press();
    EXPECT_TRUE(controller->CurrentScreen()->IsClosing());
    RunFrames(40);
    EXPECT_EQ(StackClasses(), (std::vector<std::string>{"ui_test::ScreenA"}));
    EXPECT_FALSE(engine.GetTime().Frozen());
    EXPECT_TRUE(logs->Contains("[ScreenController] Opened QuitScreen"));
    EXPECT_TRUE(logs->Contains("[ScreenController] Closed QuitScreen"));
}

TEST_F(ScreenControllerTest, BackDuringTheQuitScreensCloseOpensAFreshOne)
{
    auto& helper = Create("Quit Helper").AddComponent<Merrowin::UI::QuitScreenHelper>();
    helper.screenController = controller;
    helper.quitScreen = {"Quit"};
    BackKey back(engine);
    controller->OpenScreen({"Base"});

    back.Press();
    back.Press();  // closing
    // Only two frames have passed since the close began, so the old screen is still on the stack
    // when this press arrives.
    back.Press();  // the player changed their mind
    RunFrames(40);
    // Had the third press been ignored, only ScreenA would be left after the old screen's clip
    // ended.
    EXPECT_EQ(StackClasses(), (std::vector<std::string>{"ui_test::ScreenA", "QuitScreen"}));
    EXPECT_FALSE(controller->CurrentScreen()->IsClosing());
}

}  // namespace ui_test

/*
 * Checks how touches become clicks on UI elements. The fixture sets up a canvas, a button and an
 * event system, and counts the button's clicks; the tests then feed touch input frame by frame and
 * compare the count. They cover where a press and its release must land, what covers or disables a
 * target, and a second event system in the scene.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace eng::ui {
namespace {

class EventSystemTest : public test::UiFixture {
protected:
    // Member initialisers run before this body, so the canvas and then the button, which is built
    // under it, already exist here.
    EventSystemTest()
    {
        Create("EventSystem").AddComponent<EventSystem>();
        button.GetGameObject().AddComponent<Image>();
        clicks_ = button.OnClick().Connect([this] { ++clicks; });
    }

    GameObject& canvas = MakeCanvas("Canvas");
    Button& button = MakeElement<Button>("Play", canvas.GetTransform(), {100, 100}, {200, 100});
    const glm::vec2 onButton{200, 150};
    const glm::vec2 offButton{600, 600};
    int clicks = 0;

private:
    // Declared last and so destroyed first: the handler is disconnected before the counter it
    // writes to goes away.
    ScopedConnection clicks_;
};

TEST_F(EventSystemTest, ATapOnAButtonClicksItWhenTheFingerLifts)
{
    Press(onButton);
    EXPECT_EQ(clicks, 0);
    Release();
    EXPECT_EQ(clicks, 1);
    RunFrames(2);  // the ended touch is gone: no second click
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, APressAndReleaseWithinOneFrameIsATap)
{
    // Press and release reach the event system in the same frame, so no frame ever sees the finger
    // resting on the button.
    Frame([this](Input& input) {
        input.PressTouch(0, onButton);
        input.ReleaseTouch(0);
    });
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ClicksOnlyWhenPressAndReleaseAreOnTheSameButton)
{
    Press(onButton);
    // Pressing touch 0 again while it is down moves the finger; it does not start a new touch.
    Frame([this](Input& input) { input.PressTouch(0, offButton); });
    Release();  // lifted elsewhere
    Press(offButton);
    Frame([this](Input& input) { input.PressTouch(0, onButton); });
    Release();  // pressed elsewhere

    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ALabelOnTheButtonPassesTheTapToItAndAToggleFlips)
{
    MakeElement<Label>("Caption", button.GetTransform(), {0, 0}, {200, 100}).text = "Play";
    auto& toggle = MakeElement<Toggle>("Music", canvas.GetTransform(), {400, 100}, {100, 100});
    toggle.GetGameObject().AddComponent<Image>();

    Tap(onButton);
    // The centre of the toggle. It starts switched on, so one tap leaves it off.
    Tap({450, 150});

    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(toggle.IsOn());
}

TEST_F(EventSystemTest, ANonInteractableButtonCatchesTheTapWithoutClicking)
{
    button.interactable = false;
    Tap(onButton);
    button.interactable = true;
    // The button itself is interactable again, so this time the group above it is what stops the
    // click.
    canvas.AddComponent<CanvasGroup>().interactable = false;
    Tap(onButton);

    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(IsPointerOverUI(engine, onButton));  // a greyed button still keeps the touch from the world
}

TEST_F(EventSystemTest, AButtonCoveredByAHigherCanvasIsNotReached)
{
    GameObject& popup = MakeCanvas("Popup", 10);
    MakeElement<Image>("Blocker", popup.GetTransform(), {0, 0}, {1000, 2000});
    Tap(onButton);
    EXPECT_EQ(clicks, 0);

    popup.SetActive(false);
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ASecondEventSystemStaysIdleAndSaysSoOnce)
{
    Create("ExtraEventSystem").AddComponent<EventSystem>();
    // If both systems handled the tap, the button would count two clicks. The frames that follow
    // would repeat a warning that was given per frame.
    Tap(onButton);
    RunFrames(3);

    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(logs->Contains("'ExtraEventSystem' stays idle"));
    EXPECT_EQ(logs->Count(log::Level::Warn), 1);
}

}  // namespace
}  // namespace eng::ui

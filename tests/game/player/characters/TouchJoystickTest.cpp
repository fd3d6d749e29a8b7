// The floating joystick: presses, deflection and its curve, the interface hit test, the picture, the axes.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/player/characters/GuiRaycast.h"
#include "tests/game/player/characters/CharacterFixture.h"

#include <vector>

namespace characters_test {
namespace {

// Puts one button on the fixture's canvas and collects each value the joystick publishes in
// inputs. The button is 200 by 100 from (100, 100), so onButton is its middle, while open is clear
// of it.
class TouchJoystickTest : public CharacterFixture {
protected:
    TouchJoystickTest()
    {
        button.GetGameObject().AddComponent<eng::ui::Image>();
        published_ = joystick.OnInput().Connect([this](glm::vec2 value) { inputs.push_back(value); });
    }

    /// Moves the held finger (or presses it) at `point`, screen pixels.
    void Hold(glm::vec2 point) { Press(point); }

    // The radius is 100 canvas units. As long as the canvas is not scaled, a drag of 50 pixels is
    // a deflection of 0.5.
    TouchJoystick& joystick = MakeJoystick(100.0f);
    eng::ui::Button& button = MakeElement<eng::ui::Button>("Play", canvas->GetTransform(), {100, 100}, {200, 100});
    const glm::vec2 onButton{200, 150};
    const glm::vec2 open{500, 1000};
    std::vector<glm::vec2> inputs;

private:
    // Declared after inputs, so it disconnects before the vector that its callback writes to is
    // destroyed.
    eng::ScopedConnection published_;
};

// Where the press begins decides for the whole touch. The later points (500, 450) and (800, 150)
// are off the button, yet the joystick stays idle until the finger is lifted and pressed anew.
TEST_F(TouchJoystickTest, APressThatStartsOnAButtonMovesNothingEvenWhenTheFingerLeavesIt)
{
    Hold(onButton);
    Hold(onButton + glm::vec2(300, 300));
    Hold(onButton + glm::vec2(600, 0));
    EXPECT_FALSE(joystick.IsPressed());
    EXPECT_EQ(joystick.Input(), glm::vec2(0.0f));
    Release();
    Hold(open);
    Hold(open + glm::vec2(50, 0));
    EXPECT_TRUE(joystick.IsPressed()) << "the next press off the interface works";
    EXPECT_NEAR(joystick.Input().x, 0.5f, 1e-5f);
}

// The published length is the curve's value at the raw deflection, but at most the deflection
// itself. In the last row the curve turns 0.5 into 1.0 and 0.5 is published; in the third it turns
// 1.0 into 0.5, which stands.
TEST_F(TouchJoystickTest, TheCurveDecidesThePublishedLengthOfADeflection)
{
    struct Row {
        eng::Curve curve;
        float drag;  ///< pixels to the right of the press point
        float raw;
        float published;
    };
    const std::vector<Row> rows = {
        {eng::Curve::Linear(0, 0, 1, 1), 50, 0.5f, 0.5f},
        {eng::Curve::Linear(0, 0, 1, 1), 200, 2.0f, 1.0f},  // beyond the radius the curve's end holds
        {eng::Curve::Linear(0, 0, 1, 0.5f), 100, 1.0f, 0.5f},
        {eng::Curve::Linear(0, 0, 1, 2), 50, 0.5f, 0.5f},  // a curve above the deflection never lengthens it
    };
    for (const Row& row : rows) {
        joystick.curve = row.curve;
        Hold(open);
        Hold(open + glm::vec2(row.drag, 0));
        EXPECT_NEAR(glm::length(joystick.RawInput()), row.raw, 1e-5f) << row.drag;
        EXPECT_NEAR(joystick.Input().x, row.published, 1e-5f) << row.drag;
        EXPECT_EQ(inputs.back(), joystick.Input());
        // Ends the touch so that the next row gets a press point of its own; otherwise its drag
        // would be measured within the same touch.
        Release();
    }
}

// The deflection is read before the press point is moved, so the first frame of a long drag still
// shows the full distance: 600 pixels / 2 / 100 = 3. The finger then rests, and the second frame
// shows 1.
TEST_F(TouchJoystickTest, InDynamicModeThePressPointFollowsTheFingerOnAScaledCanvas)
{
    canvas->GetComponent<eng::ui::Canvas>()->scaleFactor = 2.0f;  // two pixels per canvas unit
    joystick.mode = TouchJoystick::Mode::Dynamic;
    Hold(open);
    Hold(open + glm::vec2(600, 0));  // 300 units: three radii
    EXPECT_NEAR(joystick.RawInput().x, 3.0f, 1e-5f);
    Hold(open + glm::vec2(600, 0));
    EXPECT_NEAR(joystick.RawInput().x, 1.0f, 1e-5f) << "the press point was dragged to one radius behind the finger";
    // Delta is in canvas units, not pixels: one radius is 100.
    EXPECT_NEAR(joystick.Delta().x, 100.0f, 1e-3f);

    joystick.mode = TouchJoystick::Mode::Static;
    Release();
    Hold(open);
    Hold(open + glm::vec2(600, 0));
    // The second hold is what tells the modes apart, as the first frame reads 3 in both.
    Hold(open + glm::vec2(600, 0));
    EXPECT_NEAR(joystick.RawInput().x, 3.0f, 1e-5f) << "in static mode the press point stays";
}

TEST_F(TouchJoystickTest, ReleasingPublishesZeroFromThatFrameOn)
{
    Hold(open);
    Hold(open + glm::vec2(0, 80));
    EXPECT_NEAR(inputs.back().y, 0.8f, 1e-5f);
    const std::size_t before = inputs.size();
    Release();
    RunFrames(2);
    // Three values: Release runs one frame itself and RunFrames adds two.
    ASSERT_EQ(inputs.size(), before + 3) << "published every frame, also when idle";
    for (std::size_t i = before; i < inputs.size(); ++i) {
        EXPECT_EQ(inputs[i], glm::vec2(0.0f));
    }
}

TEST_F(TouchJoystickTest, ThePictureShowsAtThePressPointOnlyWhileTouchedAndNeverWithNever)
{
    RunFrames(1);
    EXPECT_FALSE(picture->GetGameObject().ActiveSelf());
    Hold({300, 700});
    EXPECT_TRUE(picture->GetGameObject().ActiveSelf());
    // A drag of 150, half a radius past the ring, so the knob has to be held back at 100. The
    // ring's 200 is twice the radius.
    Hold({300 + 150, 700});
    RunFor(1.0);  // the picture settles on the press point
    EXPECT_LT(glm::distance(picture->ScreenRect().Center(), glm::vec2(300, 700)), 1.0f);
    EXPECT_EQ(ringRect->sizeDelta, glm::vec2(200, 200));
    EXPECT_NEAR(knob->anchoredPosition.x, 100.0f, 1e-4f) << "the knob stops at the ring";
    Release();
    EXPECT_FALSE(picture->GetGameObject().ActiveSelf());

    joystick.joystickVisibility = TouchJoystick::JoystickVisibility::Never;
    Hold(open);
    Hold(open + glm::vec2(-40, 0));
    EXPECT_FALSE(picture->GetGameObject().ActiveSelf());
    EXPECT_NEAR(joystick.Input().x, -0.4f, 1e-5f) << "input works without a picture";
}

TEST_F(TouchJoystickTest, TheInputAxesSteerWhileNoFingerIsDown)
{
    Steer({0.0f, 1.0f}, 1);
    EXPECT_EQ(joystick.Input(), glm::vec2(0.0f, 1.0f));
    Steer({1.0f, 1.0f}, 1);
    // Both axes at 1 give a length of about 1.41, which the end of the curve brings down to 1.
    EXPECT_NEAR(glm::length(joystick.Input()), 1.0f, 1e-5f) << "the curve limits both keys at once";
    Hold(open);
    Hold(open + glm::vec2(-30, 0));
    EXPECT_NEAR(joystick.Input().x, -0.3f, 1e-5f) << "a finger takes over from the axes";
    EXPECT_NEAR(joystick.Input().y, 0.0f, 1e-5f);
}

TEST_F(TouchJoystickTest, TheHitTestKeepsToTheLayersItIsGiven)
{
    EXPECT_TRUE(GuiRaycast::PointOverGui(engine, onButton, eng::layers::Mask(eng::layers::UI)));
    EXPECT_FALSE(GuiRaycast::PointOverGui(engine, onButton, eng::layers::Mask(eng::layers::Default)));
    EXPECT_FALSE(GuiRaycast::PointOverGui(engine, open, eng::layers::Mask(eng::layers::UI)));
    // The mask ~0u admits every layer, and the first hit must be the button's own object.
    EXPECT_EQ(GuiRaycast::RaycastGui(engine, onButton, ~0u).front().gameObject, &button.GetGameObject());
}

TEST_F(TouchJoystickTest, WithoutAnEventSystemTheHitTestSaysHowToAddOne)
{
    ExpectErrors();
    engine.Destroy(*engine.Find("EventSystem"));
    RunFrames(1);
    // The query answers false and logs the advice; it does not throw.
    EXPECT_FALSE(GuiRaycast::PointOverGui(engine, onButton, ~0u));
    EXPECT_TRUE(logs->Contains("[GuiRaycast] The scene has no event system"));
}

}  // namespace
}  // namespace characters_test

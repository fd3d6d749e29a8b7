/*
 * Turns the first touch, or the input axes when no press is held, into a two-axis input and
 * publishes it each update. OnUpdate first picks between starting, dragging and ending a press,
 * then shapes the raw input, emits it and moves the picture. Finger positions are kept in screen
 * pixels while the deflection is in canvas units, so Drag divides by the canvas scale and
 * multiplies by it on the way back.
 */
#include "game/player/characters/TouchJoystick.h"

#include "engine/core/MathUtil.h"
#include "engine/data/ReadContext.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "game/player/characters/GuiRaycast.h"

#include <cmath>

namespace {

// Shortens a vector to maxLength and keeps its direction: (3, 4) with a limit of 2.5 becomes (1.5,
// 2). Shorter vectors pass unchanged.
glm::vec2 ClampLength(glm::vec2 v, float maxLength)
{
    const float length = glm::length(v);
    return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
}

}  // namespace

void TouchJoystick::Validate(eng::data::ReadContext& context)
{
    // The negated comparison also catches NaN, and isfinite catches infinity. Drag divides by the
    // radius, so zero must not get through.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        context.Error("radius", "must be above 0; using 500");
        radius = 500.0f;
    }
}

void TouchJoystick::OnCreate()
{
    FindCanvas();
    guiLayers_ = eng::layers::Mask(eng::layers::ByName("UI"));
}

eng::ui::Canvas* TouchJoystick::FindCanvas()
{
    if (canvas_.Get() == nullptr) {
        if (eng::ui::RectTransform* picture = joystick.Get()) {
            canvas_ = picture->GetCanvas();
        } else {
            canvas_ = GetGameObject().GetComponentInParent<eng::ui::Canvas>(true);
        }
    }
    return canvas_.Get();
}

void TouchJoystick::OnEnable()
{
    // A press held when the object was switched off is forgotten; a finger still down needs a new
    // Began phase to steer again.
    down_ = false;
    delta_ = diff_ = rawInput_ = input_ = inputVelocity_ = glm::vec2(0.0f);
}

float TouchJoystick::ScaleFactor()
{
    const eng::ui::Canvas* canvas = FindCanvas();
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

void TouchJoystick::OnUpdate()
{
    const eng::Input& devices = GetEngine().GetInput();
    const eng::Touch* touch = devices.TouchCount() > 0 ? &devices.GetTouch(0) : nullptr;
    const glm::vec2 p = touch != nullptr ? touch->position : lastPos_;
    const bool wentDown = touch != nullptr && touch->phase == eng::TouchPhase::Began;
    const bool released =
        touch == nullptr || touch->phase == eng::TouchPhase::Ended || touch->phase == eng::TouchPhase::Canceled;

    // A touch that begins on the interface leaves down_ false. Its later phases are not Began, so
    // sliding off the interface does not start a press.
    if (!down_ && wentDown && !GuiRaycast::PointOverGui(GetEngine(), p, guiLayers_)) {
        BeginPress(p);
    } else if (down_) {
        if (released) {
            // The release update publishes the zero set here; the axes are read again from the
            // next update on.
            EndPress();
        } else {
            Drag(p);
        }
    } else {
        // No press: the keys (desktop) or the script (headless) steer through the input axes.
        rawInput_ = glm::vec2(devices.GetAxis(kHorizontalAxis), devices.GetAxis(kVerticalAxis));
    }
    // Stored after Drag, which needs the previous position to work out diff_.
    lastPos_ = p;
    Shape();
    onInput_.Emit(input_);
    UpdatePicture();
}

void TouchJoystick::BeginPress(glm::vec2 p)
{
    down_ = true;
    delta_ = diff_ = rawInput_ = glm::vec2(0.0f);
    // joyPos_ jumps to the finger as well, so the picture does not glide over from the previous
    // press.
    downPos_ = lastPos_ = joyPos_ = p;
}

void TouchJoystick::EndPress()
{
    down_ = false;
    delta_ = diff_ = rawInput_ = glm::vec2(0.0f);
}

void TouchJoystick::Drag(glm::vec2 p)
{
    const float scale = ScaleFactor();
    delta_ = (p - downPos_) / scale;
    rawInput_ = delta_ / radius;
    // With radius 500 and scale 2, a finger 1200 pixels away gives a delta of 600 units and a raw
    // length of 1.2. The 100 units of overshoot move the press point 200 pixels, so the same
    // finger position reads exactly 500 units next time. This update's raw input stays at 1.2.
    if (mode == Mode::Dynamic && glm::length(rawInput_) >= 1.0f) {
        // The overshoot is in canvas units and the press point in pixels: convert, or the press point would trail
        // the finger by the wrong amount on any screen whose scale is not 1.
        downPos_ += (delta_ - ClampLength(delta_, radius)) * scale;
    }
    diff_ = p - lastPos_;
}

void TouchJoystick::Shape()
{
    const float m = glm::length(rawInput_);
    const float c = curve.Evaluate(m);
    // The curve can only shorten the input: if it gives 1 for a raw (1.2, 0), the result is (1,
    // 0), while a larger curve value leaves the raw input as it is. At rest m is 0, the test fails
    // and nothing is divided by zero.
    input_ = m * m > c * c ? rawInput_ / m * c : rawInput_;
}

void TouchJoystick::UpdatePicture()
{
    eng::ui::RectTransform* picture = joystick.Get();
    if (picture == nullptr) {
        return;
    }
    const bool shown = joystickVisibility == JoystickVisibility::Always ||
                       (joystickVisibility == JoystickVisibility::TouchOnly && down_);
    if (shown) {
        joyPos_ =
            eng::SmoothDamp(joyPos_, downPos_, joyPosVelocity_, joyPosSmoothing, GetEngine().GetTime().DeltaTime());
        if (eng::ui::RectTransform* parent = picture->ParentRect()) {
            glm::vec2 local{0.0f};
            if (parent->ScreenPointToLocalPoint(joyPos_, local)) {
                // Shifts the picture by the gap between the target and its pivot, both in the
                // parent's space, which works whatever its anchors are.
                picture->anchoredPosition += local - picture->PivotInParent();
            }
        }
        if (eng::ui::RectTransform* ringRect = ring.Get()) {
            ringRect->SetSizeWithCurrentAnchors(eng::ui::Axis::Horizontal, 2.0f * radius);
            ringRect->SetSizeWithCurrentAnchors(eng::ui::Axis::Vertical, 2.0f * radius);
        }
        if (eng::ui::RectTransform* knob = thumbstick.Get()) {
            // delta_ may exceed the radius, so the knob is clamped to stay on the ring.
            knob->anchoredPosition = ClampLength(delta_, radius);
        }
    }
    eng::GameObject& root = picture->GetGameObject();
    if (root.ActiveSelf() != shown) {
        root.SetActive(shown);
    }
}

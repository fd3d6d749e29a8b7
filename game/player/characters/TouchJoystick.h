#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/data/ReadContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/util/SceneSingleton.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

/// The scene's floating joystick. A press anywhere that is not on the interface starts it at the press point;
/// dragging away gives a two-axis input, shaped by `curve` and published through OnInput every frame (zero when
/// idle). A press that starts on the interface is ignored until it ends. While no press is in progress the
/// "Horizontal" and "Vertical" input axes drive it instead (the desktop's keys, the headless script).
class TouchJoystick : public SceneSingleton<TouchJoystick> {
public:
    enum class Mode : std::uint8_t {
        Static = 0,   ///< the press point stays where the finger went down
        Dynamic = 1,  ///< the press point is dragged along when the finger goes beyond the radius
    };
    enum class JoystickVisibility : std::uint8_t { Never = 0, Always = 1, TouchOnly = 2 };
    friend constexpr std::array<std::pair<Mode, std::string_view>, 2> EnumNames(Mode*)
    {
        return {{{Mode::Static, "Static"}, {Mode::Dynamic, "Dynamic"}}};
    }
    friend constexpr std::array<std::pair<JoystickVisibility, std::string_view>, 3> EnumNames(JoystickVisibility*)
    {
        return {{{JoystickVisibility::Never, "Never"},
                 {JoystickVisibility::Always, "Always"},
                 {JoystickVisibility::TouchOnly, "TouchOnly"}}};
    }

    static constexpr std::string_view kHorizontalAxis = "Horizontal";
    static constexpr std::string_view kVerticalAxis = "Vertical";

    Mode mode = Mode::Static;
    float radius = 500.0f;   ///< full deflection, canvas units
    float smoothing = 0.9f;  ///< kept for the editor; the published input is not smoothed
    /// Deflection length (0 at rest, 1 at the radius, more beyond) to published length.
    eng::Curve curve = eng::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    JoystickVisibility joystickVisibility = JoystickVisibility::TouchOnly;
    eng::Ref<eng::ui::RectTransform> joystick;    ///< the picture's root; not this object, which must stay on
    eng::Ref<eng::ui::RectTransform> ring;        ///< sized to twice the radius
    eng::Ref<eng::ui::RectTransform> thumbstick;  ///< the knob
    float joyPosSmoothing = 0.1f;                 ///< seconds of game time the picture takes to follow the press point

    template <class V>
    void Describe(V& v)
    {
        v("mode", mode);
        v("radius", radius);
        v("smoothing", smoothing);
        v("curve", curve);
        v("joystickVisibility", joystickVisibility);
        v("joystick", joystick);
        v("ring", ring);
        v("thumbstick", thumbstick);
        v("joyPosSmoothing", joyPosSmoothing);
    }
    void Validate(eng::data::ReadContext& context);

    /// The shaped input, every frame; zero when idle.
    eng::Sink<void(glm::vec2)> OnInput() { return onInput_; }

    /// Offset of the finger from the press point, canvas units.
    glm::vec2 Delta() const { return delta_; }
    /// Delta over the radius: length 1 at full deflection, more beyond it.
    glm::vec2 RawInput() const { return rawInput_; }
    /// What OnInput last published.
    glm::vec2 Input() const { return input_; }
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    bool IsPressed() const { return down_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void BeginPress(glm::vec2 p);
    void EndPress();
    void Drag(glm::vec2 p);
    /// Screen pixels per canvas unit; 1 without a canvas.
    float ScaleFactor();
    /// The canvas above the picture (or above this object without one), looked up until found.
    eng::ui::Canvas* FindCanvas();
    void Shape();
    void UpdatePicture();

    eng::Signal<void(glm::vec2)> onInput_;
    bool down_ = false;
    glm::vec2 downPos_{0.0f};  ///< screen pixels
    glm::vec2 lastPos_{0.0f};  ///< screen pixels
    glm::vec2 delta_{0.0f};    ///< canvas units
    glm::vec2 diff_{0.0f};     ///< screen pixels moved since the last frame, while pressed
    glm::vec2 joyPos_{0.0f};   ///< screen pixels, the picture's smoothed position
    glm::vec2 joyPosVelocity_{0.0f};
    glm::vec2 rawInput_{0.0f};
    glm::vec2 input_{0.0f};
    glm::vec2 inputVelocity_{0.0f};
    unsigned guiLayers_ = 0;
    eng::Ref<eng::ui::Canvas> canvas_;  ///< the canvas above the picture
};

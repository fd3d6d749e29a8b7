#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};  ///< screen pixels, origin bottom left
    TouchPhase phase = TouchPhase::Began;
};

/// Keys by what they do. FastForward is the fast-forward key (held: the game runs fast); on desktop it is F, since
/// S steers.
enum class Key : std::uint8_t { Back, Up, Down, Left, Right, FastForward, Count };

/// What the input devices say during one frame. The runners fill it in the input phase (SDL on desktop, the
/// script headless); game code only reads it.
class Input {
public:
    // Touches: the mouse on desktop is finger 0.
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches_; }

    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return held_[Index(key)] && !heldBefore_[Index(key)]; }
    bool GetKeyUp(Key key) const { return !held_[Index(key)] && heldBefore_[Index(key)]; }

    /// Named axes in [-1, 1] ("Horizontal", "Vertical"), 0 when nothing drives them.
    float GetAxis(std::string_view name) const;

    glm::ivec2 ScreenSize() const { return screenSize_; }
    /// The part of the screen clear of notches and rounded corners, in screen pixels, origin bottom left:
    /// (x, y, width, height). The whole screen unless the runner has set one.
    glm::vec4 SafeArea() const
    {
        return safeArea_.value_or(
            glm::vec4(0.0f, 0.0f, static_cast<float>(screenSize_.x), static_cast<float>(screenSize_.y)));
    }

    // The runners' side.
    /// Starts a new frame: what was held becomes "before"; touches that ended are dropped, others become
    /// stationary until moved.
    void BeginFrame();
    void SetKey(Key key, bool held) { held_[Index(key)] = held; }
    void SetAxis(std::string name, float value);
    /// Moves finger `fingerId` to `position`, pressing it if it was not down.
    void PressTouch(int fingerId, glm::vec2 position);
    void ReleaseTouch(int fingerId);
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }
    void SetSafeArea(glm::vec4 area) { safeArea_ = area; }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    std::vector<Touch> touches_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> heldBefore_{};
    std::map<std::string, float, std::less<>> axes_;
    glm::ivec2 screenSize_{1080, 1920};
    std::optional<glm::vec4> safeArea_;
};

}  // namespace eng

#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

union SDL_Event;

namespace eng {
class Engine;
}

namespace eng::sdl {

/// Turns SDL events into what eng::Input reads, one frame at a time: the left mouse button is finger 0 (a click
/// shorter than a frame still lasts one frame pressed), WASD and the arrows are the "Horizontal" and "Vertical"
/// axes and the arrow keys, Esc is Key::Back. Window focus changes are handed to the engine in the input phase, as
/// the headless script does.
class SdlInput {
public:
    /// Takes one event; true when it asks to quit (the window was closed).
    bool Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);
    /// Writes the state into the engine's input; runs as the engine's input system, once a frame. While
    /// `captured` (a panel of the backend's own answers the pointer) the game sees nothing pressed, and a press
    /// that began then stays hidden from it until released.
    void Apply(Engine& engine, bool captured);

    /// The pointer for the backend's own widgets, once per drawn frame: drawable pixels from the top left, and
    /// whether it is held (a click shorter than a drawn frame still shows held once).
    glm::vec2 OverlayPointer(glm::ivec2 drawableSize) const;
    bool TakeOverlayPointerDown();

private:
    enum class Held { W, A, S, D, Up, Down, Left, Right, Escape, F, Count };
    bool held_[static_cast<int>(Held::Count)] = {};
    bool mouseDown_ = false;
    bool pressedSinceFrame_ = false;  ///< a press this frame must show even if released before it
    bool pressedSinceDraw_ = false;   ///< the same for the overlay, which runs once per drawn frame
    bool hiddenUntilRelease_ = false;
    glm::vec2 mouse_{0.0f};  ///< drawable pixels, origin bottom left
    std::vector<bool> focusChanges_;
};

}  // namespace eng::sdl

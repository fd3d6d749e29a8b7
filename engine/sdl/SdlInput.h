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
    /// Writes the state into the engine's input; runs as the engine's input system, once a frame.
    void Apply(Engine& engine);

private:
    enum class Held { W, A, S, D, Up, Down, Left, Right, Escape, Count };
    bool held_[static_cast<int>(Held::Count)] = {};
    bool mouseDown_ = false;
    bool pressedSinceFrame_ = false;  ///< a press this frame must show even if released before it
    glm::vec2 mouse_{0.0f};           ///< drawable pixels, origin bottom left
    std::vector<bool> focusChanges_;
};

}  // namespace eng::sdl

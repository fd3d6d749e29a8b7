/*
 * Collects SDL events into held keys, a pointer and focus changes, and later hands that state to
 * its readers. Handle only records; Apply copies the record into the engine's input once a frame,
 * and the two overlay methods give the pointer to the backend's own widgets. Apply and
 * TakeOverlayPointerDown each clear a press flag of their own, so neither takes a short click away
 * from the other.
 */
#include "engine/sdl/SdlInput.h"

#include "engine/scene/Engine.h"

#include <SDL.h>

namespace eng::sdl {

namespace {

// Scales window coordinates to drawable pixels and flips y to a bottom-left origin. In an 800 x
// 600 window with a 1600 x 1200 drawable, (100, 50) becomes (200, 1200 - 100) = (200, 1100). A
// window size of zero falls back to a scale of 1 instead of dividing by it.
glm::vec2 ToScreen(int x, int y, glm::ivec2 windowSize, glm::ivec2 drawableSize)
{
    const float sx = windowSize.x > 0 ? static_cast<float>(drawableSize.x) / windowSize.x : 1.0f;
    const float sy = windowSize.y > 0 ? static_cast<float>(drawableSize.y) / windowSize.y : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(drawableSize.y) - static_cast<float>(y) * sy};
}

}  // namespace

bool SdlInput::Handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize)
{
    switch (event.type) {
        case SDL_QUIT:
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                return true;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focusChanges_.push_back(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focusChanges_.push_back(false);
            }
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                pressedSinceFrame_ = true;
                pressedSinceDraw_ = true;
                mouse_ = ToScreen(event.button.x, event.button.y, windowSize, drawableSize);
            }
            return false;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = false;
                mouse_ = ToScreen(event.button.x, event.button.y, windowSize, drawableSize);
            }
            return false;
        case SDL_MOUSEMOTION:
            mouse_ = ToScreen(event.motion.x, event.motion.y, windowSize, drawableSize);
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            // Count stands for a key without a mapping; it is one past the end of held_, so it
            // must not be used as an index.
            Held key = Held::Count;
            switch (event.key.keysym.scancode) {
                case SDL_SCANCODE_W:
                    key = Held::W;
                    break;
                case SDL_SCANCODE_A:
                    key = Held::A;
                    break;
                case SDL_SCANCODE_S:
                    key = Held::S;
                    break;
                case SDL_SCANCODE_D:
                    key = Held::D;
                    break;
                case SDL_SCANCODE_UP:
                    key = Held::Up;
                    break;
                case SDL_SCANCODE_DOWN:
                    key = Held::Down;
                    break;
                case SDL_SCANCODE_LEFT:
                    key = Held::Left;
                    break;
                case SDL_SCANCODE_RIGHT:
                    key = Held::Right;
                    break;
                case SDL_SCANCODE_ESCAPE:
                    key = Held::Escape;
                    break;
                case SDL_SCANCODE_F:
                    key = Held::F;
                    break;
                default:
                    break;
            }
            if (key != Held::Count) {
                held_[static_cast<int>(key)] = down;
            }
            return false;
        }
        default:
            return false;
    }
}

void SdlInput::Apply(Engine& engine, bool captured)
{
    Input& input = engine.GetInput();
    // Capture masks the keys only as they are read. held_ goes on following the events, so a key
    // still down when the capture ends counts as pressed again on that frame.
    auto is = [&](Held key) { return !captured && held_[static_cast<int>(key)]; };
    const bool up = is(Held::W) || is(Held::Up);
    const bool down = is(Held::S) || is(Held::Down);
    const bool left = is(Held::A) || is(Held::Left);
    const bool right = is(Held::D) || is(Held::Right);
    input.SetKey(Key::Up, up);
    input.SetKey(Key::Down, down);
    input.SetKey(Key::Left, left);
    input.SetKey(Key::Right, right);
    input.SetKey(Key::Back, is(Held::Escape));
    input.SetKey(Key::FastForward, is(Held::F));
    // Opposite directions cancel out: left and right together give 1 - 1 = 0.
    input.SetAxis("Horizontal", (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f));
    input.SetAxis("Vertical", (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f));

    // A press seen during capture sets the flag, and it outlasts the capture while the button
    // stays down. Without it, closing a panel with the button still held would start a touch in
    // the game.
    if (captured && (mouseDown_ || pressedSinceFrame_)) {
        hiddenUntilRelease_ = true;
    } else if (!mouseDown_) {
        hiddenUntilRelease_ = false;
    }
    if (!hiddenUntilRelease_ && (mouseDown_ || pressedSinceFrame_)) {
        input.PressTouch(0, mouse_);
    } else {
        input.ReleaseTouch(0);
    }
    // Cleared after the touch is written, so a click that began and ended between two frames is a
    // press now and a release on the next call.
    pressedSinceFrame_ = false;

    // The queue is emptied before the loop, so changes recorded while SetFocus runs wait for the
    // next call and cannot disturb the iteration.
    std::vector<bool> changes;
    changes.swap(focusChanges_);
    for (const bool focused : changes) {
        if (focused != engine.HasFocus()) {
            engine.SetFocus(focused);
        }
    }
}

glm::vec2 SdlInput::OverlayPointer(glm::ivec2 drawableSize) const
{
    // Undoes the flip made by ToScreen: y = 1100 in a drawable 1200 high gives 100 from the top.
    return {mouse_.x, static_cast<float>(drawableSize.y) - mouse_.y};
}

bool SdlInput::TakeOverlayPointerDown()
{
    // Reading consumes the flag, so a second call in the same drawn frame could miss a short
    // click.
    const bool down = mouseDown_ || pressedSinceDraw_;
    pressedSinceDraw_ = false;
    return down;
}

}  // namespace eng::sdl

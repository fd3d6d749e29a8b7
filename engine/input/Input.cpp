/*
 * Keeps the input state that game code reads. BeginFrame must run before the frame's presses and
 * releases are reported, since it ages the old state they are compared with.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace eng {

float Input::GetAxis(std::string_view name) const
{
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::BeginFrame()
{
    heldBefore_ = held_;
    // Ended touches are dropped only now, so game code had a frame to see them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
    }
}

// An axis keeps its value across frames until it is set again.
void Input::SetAxis(std::string name, float value) { axes_[std::move(name)] = std::clamp(value, -1.0f, 1.0f); }

void Input::PressTouch(int fingerId, glm::vec2 position)
{
    for (Touch& t : touches_) {
        // An ended touch is passed over, so a finger lifted and pressed again within one frame
        // gets a second entry that begins anew.
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            if (t.position != position) {
                t.position = position;
                t.phase = TouchPhase::Moved;
            }
            return;
        }
    }
    touches_.push_back({fingerId, position, TouchPhase::Began});
}

void Input::ReleaseTouch(int fingerId)
{
    for (Touch& t : touches_) {
        if (t.fingerId == fingerId) {
            t.phase = TouchPhase::Ended;
        }
    }
}

}  // namespace eng

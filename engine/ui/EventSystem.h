#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Raycast.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace eng {
class Engine;
struct Touch;
}  // namespace eng

namespace eng::ui {

class Selectable;

/// Turns touches into control events and keeps the interface laid out; one per scene.
///
/// Each frame (in its update, after input was polled): a finger that goes down presses the nearest enabled control
/// on or above the top-most raycast target under it, and that control becomes the selected one (the one before
/// is deselected, which ends a text edit). While the finger is held the pressed control is dragged (sliders follow
/// it). When the finger lifts over the same control, and the control is still interactable, it is clicked: a button
/// clicks, a toggle flips, a text input takes focus. A press and release within one frame count as a tap. A press
/// that starts over no control, or over a control that is not interactable, clicks nothing.
///
/// After the late updates it runs the layout pass over every canvas (LayoutRebuilder.h), and once when it starts,
/// so that the first frame's touches meet laid-out controls.
class EventSystem final : public Component {
public:
    /// The first active and enabled event system, in hierarchy order; null when the scene has none.
    static EventSystem* Current(Engine& engine);

    Selectable* Selected() const { return selected_.Get(); }
    /// Deselects the control selected before (a text input ends its edit).
    void SetSelected(Selectable* selectable);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    struct Press {
        int fingerId = 0;
        Ref<Selectable> target;
    };

    bool IsCurrent();
    void ProcessTouch(const Touch& touch);
    void BeginPress(const Touch& touch);
    void EndPress(const Touch& touch, bool mayClick);
    Press* FindPress(int fingerId);
    /// The control a touch at this point works, or null.
    Selectable* ControlAt(glm::vec2 screenPoint);

    std::vector<Press> presses_;
    Ref<Selectable> selected_;
    std::vector<RaycastResult> hits_;
    bool warnedNotCurrent_ = false;
    // IsCurrent's last answer and the engine's structure version it was found at: it holds until objects or
    // components come, go, move or are switched.
    std::uint64_t currentAt_ = 0;
    bool current_ = false;
};

}  // namespace eng::ui

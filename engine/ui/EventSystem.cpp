/*
 * Turns the touches of each frame into presses, drags and clicks on controls, and runs the layout
 * pass. The update keeps one entry per finger in presses_, from the frame the finger goes down
 * until it lifts, is cancelled or vanishes. Presses and the selection are held as Ref handles and
 * tested for null after Get, because a control may be gone by a later frame. An event system that
 * is not the current one does nothing at start, in update or in late update.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace eng::ui {

EventSystem* EventSystem::Current(Engine& engine)
{
    return engine.FindObjectOfType<EventSystem>();
}

bool EventSystem::IsCurrent()
{
    Engine& engine = GetEngine();
    // The scene is searched again only when the structure version has moved; otherwise the last
    // answer is returned.
    if (currentAt_ == engine.StructureVersion()) {
        return current_;
    }
    currentAt_ = engine.StructureVersion();
    current_ = Current(engine) == this;
    if (current_) {
        return true;
    }
    if (!warnedNotCurrent_) {
        warnedNotCurrent_ = true;
        log::Warn("[EventSystem] More than one event system in the scene; '{}' stays idle", GetGameObject().Name());
    }
    return false;
}

void EventSystem::OnStart()
{
    if (IsCurrent()) {
        RebuildLayouts(GetEngine());
    }
}

void EventSystem::OnUpdate()
{
    if (!IsCurrent()) {
        return;
    }
    // Copy: a click handler may change what the input holds (a script presses another finger).
    const std::vector<Touch> touches = GetEngine().GetInput().Touches();
    // Fingers that vanished without lifting (the runner dropped them) press nothing any more.
    std::erase_if(presses_, [&](const Press& press) {
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& touch) { return touch.fingerId == press.fingerId; });
    });
    for (const Touch& touch : touches) {
        ProcessTouch(touch);
    }
}

void EventSystem::OnLateUpdate()
{
    if (IsCurrent()) {
        RebuildLayouts(GetEngine());
    }
}

void EventSystem::OnDisable()
{
    presses_.clear();
}

void EventSystem::ProcessTouch(const Touch& touch)
{
    switch (touch.phase) {
        case TouchPhase::Began:
            BeginPress(touch);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (Press* press = FindPress(touch.fingerId)) {
                Selectable* target = press->target.Get();
                // Asked again for each drag, since the control may have stopped being interactable
                // while the finger was held.
                if (target != nullptr && target->IsInteractable()) {
                    target->OnPointerDrag(touch.position);
                }
            }
            break;
        case TouchPhase::Ended:
            if (FindPress(touch.fingerId) == nullptr) {
                BeginPress(touch);  // down and up within one frame
            }
            EndPress(touch, true);
            break;
        case TouchPhase::Canceled:
            EndPress(touch, false);
            break;
    }
}

void EventSystem::BeginPress(const Touch& touch)
{
    Selectable* target = ControlAt(touch.position);
    if (Press* stale = FindPress(touch.fingerId)) {
        stale->target = target;
    } else {
        // Recorded even when the target is null. Otherwise a finger that went down on empty space
        // would have no press when it lifts, would be taken for a tap within one frame and would
        // click the control under the lift point.
        presses_.push_back({touch.fingerId, target});
    }
    // Pressing empty space or a control that is not interactable clears the selection.
    SetSelected(target != nullptr && target->IsInteractable() ? target : nullptr);
    if (target != nullptr && target->IsInteractable()) {
        target->OnPointerDown(touch.position);
    }
}

void EventSystem::EndPress(const Touch& touch, bool mayClick)
{
    Press* press = FindPress(touch.fingerId);
    if (press == nullptr) {
        return;
    }
    // The target is copied out because the erase below invalidates `press`. Erasing before the
    // click also means that the finger has no press left while the click handler runs.
    Ref<Selectable> pressed = press->target;
    std::erase_if(presses_, [&](const Press& p) { return p.fingerId == touch.fingerId; });
    Selectable* target = pressed.Get();
    if (!mayClick || target == nullptr || !target->IsInteractable()) {
        return;
    }
    if (ControlAt(touch.position) == target) {
        target->OnPointerClick();
    }
}

EventSystem::Press* EventSystem::FindPress(int fingerId)
{
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == fingerId; });
    // Points into presses_, so it holds only until an entry is added or erased.
    return it != presses_.end() ? &*it : nullptr;
}

Selectable* EventSystem::ControlAt(glm::vec2 screenPoint)
{
    // One hit is enough: a front-most graphic with no control on or above it gives null, even if a
    // control lies behind it.
    if (RaycastAll(GetEngine(), screenPoint, hits_, 1) == 0) {
        return nullptr;
    }
    for (Transform* t = &hits_.front().gameObject->GetTransform(); t != nullptr; t = t->Parent()) {
        for (const auto& component : t->GetGameObject().Components()) {
            auto* selectable = As<Selectable>(component.get());
            // Being interactable is not asked here, so a locked control takes the touch instead of
            // handing it to a control further up.
            if (selectable != nullptr && selectable->IsActiveAndEnabled()) {
                return selectable;
            }
        }
    }
    return nullptr;
}

void EventSystem::SetSelected(Selectable* selectable)
{
    Selectable* previous = selected_.Get();
    if (previous == selectable) {
        return;
    }
    // Stored before OnDeselect runs, so code called from there already sees the new selection.
    selected_ = selectable;
    if (previous != nullptr) {
        previous->OnDeselect();
    }
}

}  // namespace eng::ui

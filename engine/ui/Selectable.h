#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace eng::ui {

class RectTransform;

/// The base of the controls a touch can work: buttons, toggles, sliders, text inputs. The event system finds the
/// nearest enabled control on the touched element or above it, and calls the pointer hooks only while the control
/// is interactable.
class Selectable : public Component {
public:
    bool interactable = true;

    /// The flag, the component active and enabled, and every canvas group above letting it be used.
    bool IsInteractable() const;
    RectTransform* GetRectTransform() const;

protected:
    Selectable() = default;
    template <class V>
    void DescribeSelectable(V& v)
    {
        v("interactable", interactable);
    }
    /// Gives the object a rectangle when it has none.
    void OnCreate() final;

    // Pointer hooks, in screen pixels.
    virtual void OnPointerDown(glm::vec2 /*screenPoint*/) {}
    /// Each frame the press is held, also when the finger has left the control.
    virtual void OnPointerDrag(glm::vec2 /*screenPoint*/) {}
    /// Pressed and released on this control.
    virtual void OnPointerClick() {}
    /// Another control, or nothing, was pressed after this one.
    virtual void OnDeselect() {}

private:
    friend class EventSystem;
};

}  // namespace eng::ui

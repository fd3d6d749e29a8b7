#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

/// A value between `minValue` and `maxValue` (either may be the larger), set by code or by dragging along the
/// slider's rectangle from left to right. The fill rectangle spans from the left edge to the value and the handle
/// sits at it (both by their anchors).
class Slider final : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    template <class V>
    void Describe(V& v)
    {
        DescribeSelectable(v);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("wholeNumbers", wholeNumbers);
        v("value", value_);
        v("fillRect", fillRect);
        v("handleRect", handleRect);
    }

    /// Within the limits as they are now (rounded with `wholeNumbers`).
    float Value() const { return Clamp(value_); }
    /// Clamped to the limits; raises OnValueChanged when the value changes. Not a number changes nothing.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// 0 at `minValue`, 1 at `maxValue`; 0 when the limits are equal.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    Sink<void(float)> OnValueChanged() { return onValueChanged_; }

protected:
    void OnEnable() override { UpdateVisuals(); }
    void OnPointerDown(glm::vec2 screenPoint) override { DragTo(screenPoint); }
    void OnPointerDrag(glm::vec2 screenPoint) override { DragTo(screenPoint); }

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void DragTo(glm::vec2 screenPoint);
    void UpdateVisuals();

    float value_ = 0.0f;
    Signal<void(float)> onValueChanged_;
};

}  // namespace eng::ui

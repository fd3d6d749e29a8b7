/*
 * Keeps one stored value and mirrors it in the anchors of the fill and handle. A drag becomes a
 * fraction of the slider's width, then a value, and passes through Set, which clamps it, updates
 * the visuals and only then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

float Slider::Clamp(float value) const
{
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float clamped = std::clamp(value, low, high);
    if (!wholeNumbers) {
        return clamped;
    }
    // The nearest whole number that lies within the limits (limits between two whole numbers keep the clamp).
    const float rounded = std::round(clamped);
    if (rounded > high) {
        // With limits 0 and 2.5, the value 2.5 rounds to 3 and falls back to 2.
        return std::floor(high) >= low ? std::floor(high) : clamped;
    }
    if (rounded < low) {
        return std::ceil(low) <= high ? std::ceil(low) : clamped;
    }
    return rounded;
}

void Slider::Set(float value, bool notify)
{
    if (std::isnan(value)) {
        return;
    }
    const float clamped = Clamp(value);
    // Compares with the value as clamped by the current limits, so it must run before value_ is
    // overwritten.
    const bool changed = clamped != Value();
    value_ = clamped;
    if (!changed) {
        return;
    }
    UpdateVisuals();
    if (notify) {
        onValueChanged_.Emit(value_);
    }
}

float Slider::NormalizedValue() const
{
    if (minValue == maxValue) {
        return 0.0f;
    }
    // Reversed limits work too: from 10 down to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return (Value() - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float normalized)
{
    if (std::isnan(normalized)) {
        return;
    }
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::DragTo(glm::vec2 screenPoint)
{
    const RectTransform* rect = GetRectTransform();
    glm::vec2 local{0.0f};
    if (rect == nullptr || !rect->ScreenPointToLocalPoint(screenPoint, local)) {
        return;
    }
    const Rect area = rect->LocalRect();
    if (area.size.x <= 0.0f) {
        return;
    }
    SetNormalizedValue((local.x - area.min.x) / area.size.x);
}

void Slider::UpdateVisuals()
{
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin.x = t;
        handle->anchorMax.x = t;
    }
}

}  // namespace eng::ui

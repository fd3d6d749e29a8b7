/*
 * Converts the safe area from screen units into anchor fractions, one axis per SetLayout call, so
 * the parent's rectangle does the actual sizing. Apply runs both axes. An unknown (zero) screen
 * size falls back to filling the parent.
 */
#include "engine/ui/SafeArea.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace eng::ui {

void SafeArea::OnCreate()
{
    GetGameObject().GetOrAddComponent<RectTransform>();
}

void SafeArea::Apply()
{
    SetLayout(Axis::Horizontal);
    SetLayout(Axis::Vertical);
}

void SafeArea::SetLayout(Axis axis)
{
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Input& input = GetEngine().GetInput();
    const int i = Index(axis);
    const float screen = static_cast<float>(input.ScreenSize()[i]);
    float low = 0.0f;
    float high = 1.0f;
    if (screen > 0.0f) {
        const glm::vec4 area = input.SafeArea();
        // An area reaching past the screen is cut to it; a negative size is empty.
        const float start = std::clamp(area[i], 0.0f, screen);
        // Using `start` as the lower bound keeps the end from preceding it. On a screen of 1000,
        // start 100 and size 950 give anchors 0.1 and 1.
        const float end = std::clamp(area[i] + area[i + 2], start, screen);
        low = start / screen;
        high = end / screen;
    }
    rect->anchorMin[i] = low;
    rect->anchorMax[i] = high;
    rect->sizeDelta[i] = 0.0f;
    rect->anchoredPosition[i] = 0.0f;
}

}  // namespace eng::ui

/*
 * Condenses the layout elements on one object into a single number for each question a layout
 * group asks. The size functions differ only in the value they have Property read, and
 * PreferredSize scans a second time for the minimum. Nothing is cached, so a call sees the
 * components' values as they are at that moment.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace eng::ui {

namespace {

template <class Read>
float Property(const RectTransform& rect, Read read)
{
    float best = 0.0f;
    int bestPriority = std::numeric_limits<int>::min();
    for (const auto& component : rect.GetGameObject().Components()) {
        if (component->IsDestroyed() || !component->Enabled()) {
            continue;
        }
        const auto* element = As<const ILayoutElement>(component.get());
        if (element == nullptr) {
            continue;
        }
        const float value = read(*element);
        // Skipped before its priority is read: a priority 5 element that returns -1 leaves the 40
        // of a priority 1 element in force.
        if (!(value >= 0.0f)) {  // also skips a value that is not a number
            continue;
        }
        const int priority = element->LayoutPriority();
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            // At equal priority 30 and 50 give 50, whichever component comes first.
            best = std::max(best, value);
        }
    }
    return best;
}

}  // namespace

float MinSize(const RectTransform& rect, Axis axis)
{
    return Property(rect, [axis](const ILayoutElement& e) { return e.MinSize(axis); });
}

float PreferredSize(const RectTransform& rect, Axis axis)
{
    const float preferred = Property(rect, [axis](const ILayoutElement& e) { return e.PreferredSize(axis); });
    // The two may come from different elements: a minimum of 80 with a preferred size of 50 gives
    // 80.
    return std::max(preferred, MinSize(rect, axis));
}

float FlexibleSize(const RectTransform& rect, Axis axis)
{
    return Property(rect, [axis](const ILayoutElement& e) { return e.FlexibleSize(axis); });
}

bool IgnoresLayout(const RectTransform& rect)
{
    for (const auto& component : rect.GetGameObject().Components()) {
        const auto* element = As<const LayoutElement>(component.get());
        if (element != nullptr && !element->IsDestroyed() && element->Enabled() && element->ignoreLayout) {
            return true;
        }
    }
    return false;
}

}  // namespace eng::ui

/*
 * Hit-tests the interface by walking a freshly collected draw list from its end, so what is drawn
 * last is found first. An item that fails a test is passed over without using up capacity, and the
 * walk goes on to those beneath it. Both IsPointerOverUI overloads end in the same walk.
 */
#include "engine/ui/Raycast.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

int RaycastAll(Engine& engine, glm::vec2 screenPoint, std::vector<RaycastResult>& out, std::size_t capacity,
               unsigned layerMask)
{
    out.clear();
    if (capacity == 0) {
        return 0;
    }
    std::vector<DrawItem> items;
    CollectDrawList(engine, items);
    // Testing before the decrement lets the unsigned index reach 0 without wrapping; inside the
    // body i is the item's draw position, later stored as its depth.
    for (std::size_t i = items.size(); i-- > 0 && out.size() < capacity;) {
        const DrawItem& item = items[i];
        Graphic& graphic = *item.graphic;
        GameObject& object = graphic.GetGameObject();
        if (!graphic.raycastTarget || (layers::Mask(object.Layer()) & layerMask) == 0) {
            continue;
        }
        if (!graphic.GetRectTransform()->ContainsScreenPoint(screenPoint)) {
            continue;
        }
        if (!CanvasGroup::Combined(object).blocksRaycasts) {
            continue;
        }
        out.push_back({&object, &graphic, item.sortingCanvas, item.sortingCanvas->sortingOrder, static_cast<int>(i),
                       screenPoint});
    }
    return static_cast<int>(out.size());
}

bool IsPointerOverUI(Engine& engine, glm::vec2 screenPoint, unsigned layerMask)
{
    std::vector<RaycastResult> hits;
    // A capacity of 1 ends the walk at the first hit.
    return RaycastAll(engine, screenPoint, hits, 1, layerMask) > 0;
}

bool IsPointerOverUI(glm::vec2 screenPoint, unsigned layerMask)
{
    Engine* engine = Engine::Current();
    return engine != nullptr && IsPointerOverUI(*engine, screenPoint, layerMask);
}

}  // namespace eng::ui

#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace eng::ui {

namespace {

void CollectPreOrder(GameObject& object, std::vector<GameObject*>& out)
{
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) {
        GameObject& next = child->GetGameObject();
        if (!next.IsDestroyed() && next.ActiveSelf()) {
            CollectPreOrder(next, out);
        }
    }
}

template <class T, class F>
void ForEachEnabled(GameObject& object, F&& call)
{
    // Index loop and a fresh size check: a controller may add components.
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (component->IsDestroyed() || !component->Enabled()) {
            continue;
        }
        if (auto* typed = dynamic_cast<T*>(component)) {
            call(*component, *typed);
        }
    }
}

void SetLayouts(GameObject& object, Axis axis)
{
    ForEachEnabled<ILayoutController>(object, [axis](Component& component, ILayoutController& controller) {
        if (dynamic_cast<LayoutGroup*>(&component) == nullptr) {
            controller.SetLayout(axis);
        }
    });
    ForEachEnabled<ILayoutController>(object, [axis](Component& component, ILayoutController& controller) {
        if (dynamic_cast<LayoutGroup*>(&component) != nullptr) {
            controller.SetLayout(axis);
        }
    });
}

}  // namespace

void RebuildLayout(RectTransform& root)
{
    GameObject& top = root.GetGameObject();
    if (top.IsDestroyed() || !top.ActiveInHierarchy()) {
        return;
    }
    std::vector<GameObject*> objects;
    CollectPreOrder(top, objects);
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        // Reversed pre-order: every object after all of its descendants.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            ForEachEnabled<ILayoutElement>(
                **it, [axis](Component&, ILayoutElement& element) { element.CalculateLayoutInput(axis); });
        }
        for (GameObject* object : objects) {
            SetLayouts(*object, axis);
        }
    }
}

void RebuildLayouts(Engine& engine)
{
    std::vector<RectTransform*> roots;
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>(/*includeInactive=*/true)) {
        if (canvas->GetGameObject().ActiveInHierarchy() && canvas->IsRootCanvas()) {
            if (RectTransform* rect = canvas->GetRectTransform()) {
                roots.push_back(rect);
            }
        }
    }
    for (RectTransform* rect : roots) {
        RebuildLayout(*rect);
    }
}

}  // namespace eng::ui

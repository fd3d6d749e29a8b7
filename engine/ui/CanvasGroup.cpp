/*
 * Folds the canvas groups on an object and its ancestors into one state by walking up the parents:
 * alphas multiply, so 0.5 under 0.5 gives 0.25, and a single false flag on the way makes the
 * combined flag false.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace eng::ui {

CanvasGroup::State CanvasGroup::Combined(const GameObject& object)
{
    State state;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        bool stop = false;
        for (const auto& component : t->GetGameObject().Components()) {
            const auto* group = As<const CanvasGroup>(component.get());
            if (group == nullptr || !group->IsActiveAndEnabled()) {
                continue;
            }
            state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // Tested after the whole object is done, so groups beside the stopping one still count.
        if (stop) {
            break;
        }
    }
    return state;
}

}  // namespace eng::ui

/*
 * Builds the flat, back-to-front list of graphics. Sorting canvases with no disabled canvas above
 * them are gathered and ordered first, then the branch of each is walked depth first. A nested
 * canvas that sorts by itself ends the outer walk and gets its own, so its graphics are listed at
 * its own place in the order.
 */
#include "engine/ui/DrawList.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace eng::ui {

namespace {

bool CanvasesAboveEnabled(const Canvas& canvas)
{
    // Needed because a nested sorting canvas is walked on its own: the walk down from a disabled
    // outer canvas would not be there to hide it.
    for (Transform* t = canvas.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        for (const auto& component : t->GetGameObject().Components()) {
            const auto* above = As<const Canvas>(component.get());
            if (above != nullptr && !above->IsDestroyed() && !above->Enabled()) {
                return false;
            }
        }
    }
    return true;
}

/// True when the object starts a part of the tree that is not drawn with `sortingCanvas`: a disabled canvas
/// (hidden) or one that sorts by itself (drawn in its own turn).
bool LeavesCanvas(GameObject& object, const Canvas& sortingCanvas)
{
    for (const auto& component : object.Components()) {
        const auto* canvas = As<const Canvas>(component.get());
        // The canvas being walked has to be skipped: it is a sorting root, so the first call, made
        // on its own object, would otherwise stop at once.
        if (canvas == nullptr || canvas->IsDestroyed() || canvas == &sortingCanvas) {
            continue;
        }
        if (!canvas->Enabled() || canvas->IsSortingRoot()) {
            return true;
        }
    }
    return false;
}

void CollectGraphics(GameObject& object, Canvas& sortingCanvas, Canvas& rootCanvas, std::vector<DrawItem>& out)
{
    if (LeavesCanvas(object, sortingCanvas)) {
        return;
    }
    for (const auto& component : object.Components()) {
        auto* graphic = As<Graphic>(component.get());
        if (graphic != nullptr && graphic->IsActiveAndEnabled() && graphic->GetRectTransform() != nullptr) {
            out.push_back({graphic, &sortingCanvas, &rootCanvas});
        }
    }
    // Children come after the object's own graphics and so draw over them. An inactive child drops
    // its whole branch.
    for (Transform* child : object.GetTransform().Children()) {
        GameObject& next = child->GetGameObject();
        if (!next.IsDestroyed() && next.ActiveSelf()) {
            CollectGraphics(next, sortingCanvas, rootCanvas, out);
        }
    }
}

}  // namespace

void CollectDrawList(Engine& engine, std::vector<DrawItem>& out)
{
    out.clear();
    std::vector<Canvas*> sortingCanvases;
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>()) {
        if (canvas->IsSortingRoot() && CanvasesAboveEnabled(*canvas)) {
            sortingCanvases.push_back(canvas);
        }
    }
    // Stable: equal keys keep hierarchy order.
    std::stable_sort(sortingCanvases.begin(), sortingCanvases.end(), [](const Canvas* a, const Canvas* b) {
        const bool aScreen = a->EffectiveRenderMode() == RenderMode::ScreenSpace;
        const bool bScreen = b->EffectiveRenderMode() == RenderMode::ScreenSpace;
        if (aScreen != bScreen) {
            // The render mode outranks the sorting order: a world-space canvas with order 10 still
            // comes before a screen-space one with order 0.
            return !aScreen;
        }
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* canvas : sortingCanvases) {
        CollectGraphics(canvas->GetGameObject(), *canvas, *canvas->RootCanvas(), out);
    }
}

}  // namespace eng::ui

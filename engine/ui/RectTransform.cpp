/*
 * Works out an element's rectangle on demand from its anchors, pivot and parent, storing no
 * results. LocalRect resolves the size, PivotInParent places the pivot, and LocalToRoot folds
 * these placements and the object scales into one mapping towards the root. The screen, corner and
 * hit-test queries combine that mapping with the conversions of the root canvas. The climb through
 * parent rectangles ends at a root canvas object, or where no ancestor has a rectangle.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <glm/common.hpp>

namespace eng::ui {

bool RectMapping::Invert(glm::vec2 point, glm::vec2& result) const
{
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return false;
    }
    // Undoes Apply: with offset 10 and scale 2, point 14 gives 2. The zero test above guards this
    // division and leaves `result` untouched.
    result = (point - offset) / scale;
    return true;
}

bool RectTransform::IsCanvasRoot() const
{
    const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsRootCanvas();
}

RectTransform* RectTransform::ParentRect() const
{
    // A root canvas ends the chain even if an object above it has a rectangle, so mappings stay in
    // that canvas's space.
    if (IsCanvasRoot()) {
        return nullptr;
    }
    // Ancestors without a RectTransform are skipped, so their scale never enters LocalToRoot.
    for (Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (auto* rect = t->GetGameObject().GetComponent<RectTransform>()) {
            return rect;
        }
    }
    return nullptr;
}

Rect RectTransform::LocalRect() const
{
    glm::vec2 size = sizeDelta;
    if (IsCanvasRoot()) {
        const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
        if (canvas->renderMode == RenderMode::ScreenSpace) {
            size = canvas->ScreenSizeInCanvasUnits();
        }
    } else if (const RectTransform* parent = ParentRect()) {
        // Recurses up to the root for the parent's size. Anchors 0 and 1 in a parent 400 wide with
        // sizeDelta -20 give 380; equal anchors leave just sizeDelta.
        size += (anchorMax - anchorMin) * parent->LocalRect().size;
    }
    return Rect{-pivot * size, size};
}

glm::vec2 RectTransform::PivotInParent() const
{
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        return anchoredPosition;
    }
    const Rect parentRect = parent->LocalRect();
    const glm::vec2 anchorLow = parentRect.min + anchorMin * parentRect.size;
    const glm::vec2 anchorHigh = parentRect.min + anchorMax * parentRect.size;
    // The pivot also picks the point between the anchors: in a parent spanning -200 to 200,
    // anchors 0.25 and 0.75 lie at -100 and 100, and pivot 0.5 gives 0 before anchoredPosition is
    // added.
    return anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
}

RectMapping RectTransform::LocalToRoot() const
{
    RectMapping mapping;
    for (const RectTransform* t = this;;) {
        const RectTransform* parent = t->ParentRect();
        // Leaves before the top element's own scale is read, so root space excludes it.
        if (parent == nullptr) {
            break;
        }
        const glm::vec3& scale3 = t->GetTransform().LocalScale();
        const glm::vec2 scale{scale3.x, scale3.y};
        // The parent step wraps what is gathered so far, so the old offset is scaled too: offset
        // 10, then pivot 5 with scale 2, gives offset 25.
        mapping = RectMapping{t->PivotInParent() + scale * mapping.offset, scale * mapping.scale};
        t = parent;
    }
    return mapping;
}

Rect RectTransform::RootRect() const
{
    const Rect local = LocalRect();
    const RectMapping mapping = LocalToRoot();
    const glm::vec2 a = mapping.Apply(local.min);
    const glm::vec2 b = mapping.Apply(local.Max());
    // A negative scale swaps the corners; min and abs keep the size non-negative.
    return Rect{glm::min(a, b), glm::abs(b - a)};
}

Rect RectTransform::ScreenRect() const
{
    const Canvas* root = RootCanvas();
    if (root == nullptr || root->renderMode != RenderMode::ScreenSpace) {
        return {};
    }
    const Rect rect = RootRect();
    const glm::vec2 a = root->RootToScreen(rect.min);
    const glm::vec2 b = root->RootToScreen(rect.Max());
    return Rect{glm::min(a, b), glm::abs(b - a)};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const
{
    const Rect local = LocalRect();
    const RectMapping mapping = LocalToRoot();
    const std::array<glm::vec2, 4> corners{local.min, glm::vec2(local.min.x, local.Max().y), local.Max(),
                                           glm::vec2(local.Max().x, local.min.y)};
    std::array<glm::vec3, 4> result{};
    const Canvas* root = RootCanvas();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 rootPoint = mapping.Apply(corners[i]);
        if (root == nullptr) {
            result[i] = glm::vec3(rootPoint, 0.0f);
        } else if (root->renderMode == RenderMode::ScreenSpace) {
            result[i] = glm::vec3(root->RootToScreen(rootPoint), 0.0f);
        } else {
            result[i] = root->GetTransform().TransformPoint(glm::vec3(rootPoint, 0.0f));
        }
    }
    return result;
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const
{
    const Canvas* root = RootCanvas();
    glm::vec2 rootPoint{0.0f};
    if (root == nullptr || !root->ScreenToRoot(screenPoint, rootPoint)) {
        return false;
    }
    return LocalToRoot().Invert(rootPoint, localPoint);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const
{
    glm::vec2 local{0.0f};
    return ScreenPointToLocalPoint(screenPoint, local) && LocalRect().Contains(local);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = Index(axis);
    const RectTransform* parent = ParentRect();
    const float parentSize = parent != nullptr ? parent->LocalRect().size[i] : 0.0f;
    // Solves LocalRect's sum for sizeDelta: size 150 with anchors 0 and 0.5 in a parent of 400
    // stores -50. Later parent resizes still stretch the element.
    sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parentSize;
}

Canvas* RectTransform::GetCanvas() const
{
    for (Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        if (auto* canvas = t->GetGameObject().GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

Canvas* RectTransform::RootCanvas() const
{
    Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->RootCanvas() : nullptr;
}

}  // namespace eng::ui

/*
 * Answers questions about a canvas by walking up the transform hierarchy to the canvas that
 * decides them. Scale, render mode and the event camera come from the root canvas, while the
 * sorting order comes from the nearest canvas that is a root or overrides sorting. ScreenToRoot
 * and RootToScreen build on the root's scale and rectangle. Nothing is cached, so changes to the
 * hierarchy, screen or settings take effect on the next call.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Expects.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {

Canvas* CanvasAbove(const Canvas& canvas)
{
    // The search starts at the parent, so a canvas never finds itself; the walks below rely on
    // this to end.
    for (Transform* t = canvas.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (auto* found = t->GetGameObject().GetComponent<Canvas>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void Canvas::OnCreate()
{
    GetGameObject().GetOrAddComponent<RectTransform>();
}

bool Canvas::IsRootCanvas() const
{
    return CanvasAbove(*this) == nullptr;
}

Canvas* Canvas::RootCanvas() const
{
    Canvas* root = const_cast<Canvas*>(this);
    // Goes on past canvases that override sorting: they draw in their own order but still take
    // scale and render mode from the root.
    for (Canvas* above = CanvasAbove(*root); above != nullptr; above = CanvasAbove(*above)) {
        root = above;
    }
    return root;
}

Canvas* Canvas::SortingCanvas() const
{
    Canvas* canvas = const_cast<Canvas*>(this);
    // A canvas that is not a sorting root has a canvas above it, so CanvasAbove cannot return null
    // in this loop.
    while (!canvas->IsSortingRoot()) {
        canvas = CanvasAbove(*canvas);
    }
    return canvas;
}

int Canvas::EffectiveSortingOrder() const
{
    return SortingCanvas()->sortingOrder;
}

RenderMode Canvas::EffectiveRenderMode() const
{
    return RootCanvas()->renderMode;
}

float Canvas::ScaleFactor() const
{
    const Canvas* root = RootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) {
        return 1.0f;
    }
    float scale = 1.0f;
    switch (root->scaleMode) {
        case ScaleMode::ConstantPixelSize:
            scale = root->scaleFactor;
            break;
        case ScaleMode::ScaleWithScreenSize: {
            const glm::vec2 screen{GetEngine().GetInput().ScreenSize()};
            const glm::vec2 reference = root->referenceResolution;
            if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) {
                // Without a usable size the logarithms below are meaningless, so the scale stays
                // 1.
                break;
            }
            // Blend in log space, so that a screen twice as wide and half as tall as the reference scales by 1 at 0.5.
            const float match = std::clamp(root->matchWidthOrHeight, 0.0f, 1.0f);
            // For a 2160 x 1920 screen and a 1080 x 1920 reference the logs are 1 and 0: match 0
            // gives scale 2, match 1 gives 1 and match 0.5 about 1.41.
            const float logWidth = std::log2(screen.x / reference.x);
            const float logHeight = std::log2(screen.y / reference.y);
            scale = std::exp2(logWidth + (logHeight - logWidth) * match);
            break;
        }
        case ScaleMode::ScaleWithShortSide: {
            const glm::vec2 screen{GetEngine().GetInput().ScreenSize()};
            const glm::vec2 reference = root->referenceResolution;
            const float shortSide = std::min(screen.x, screen.y);
            const float longSide = std::max(screen.x, screen.y);
            const float referenceShort = std::min(reference.x, reference.y);
            const float referenceLong = std::max(reference.x, reference.y);
            if (shortSide > 0.0f && referenceShort > 0.0f) {
                // For a 2048 x 1536 screen and a 1080 x 1920 reference the short sides give 1.42
                // and the long sides 1.07, so 1.07 is used. The long sides cannot be zero once the
                // short ones are positive.
                scale = std::min(shortSide / referenceShort, longSide / referenceLong);
            }
            break;
        }
    }
    // A zero or broken scale would put every element at infinity.
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

glm::vec2 Canvas::ScreenSizeInCanvasUnits() const
{
    return glm::vec2(GetEngine().GetInput().ScreenSize()) / ScaleFactor();
}

bool Canvas::ScreenToRoot(glm::vec2 screenPoint, glm::vec2& rootPoint) const
{
    const Canvas* root = RootCanvas();
    const RectTransform* rect = root->GetRectTransform();
    if (rect == nullptr) {
        return false;
    }
    if (root->renderMode == RenderMode::ScreenSpace) {
        // Pixels count from the rectangle's minimum corner, canvas points from its pivot. With
        // scale 2 and a minimum of (-540, -960), pixel (1080, 1920) becomes (0, 0).
        rootPoint = screenPoint / root->ScaleFactor() + rect->LocalRect().min;
        return true;
    }
    const EventCamera* camera = root->GetEventCamera();
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f};
    if (camera == nullptr || !camera->ScreenPointToRay(screenPoint, origin, direction)) {
        return false;
    }
    const Transform& transform = root->GetTransform();
    const glm::vec3 normal = transform.Forward();
    const float facing = glm::dot(direction, normal);
    // The ray runs almost parallel to the canvas plane, and the division below would blow up.
    if (std::abs(facing) < 1e-6f) {
        return false;
    }
    // The sign of `facing` cancels out, so the canvas can be hit from either side. A negative
    // distance means the plane lies behind the ray's origin.
    const float distance = glm::dot(transform.Position() - origin, normal) / facing;
    if (distance < 0.0f) {
        return false;
    }
    const glm::vec3 local = transform.InverseTransformPoint(origin + direction * distance);
    // The hit is on the canvas plane, where local z is zero up to rounding. It is not tested
    // against the rectangle, so points outside it also return true.
    rootPoint = glm::vec2(local.x, local.y);
    return true;
}

glm::vec2 Canvas::RootToScreen(glm::vec2 rootPoint) const
{
    const Canvas* root = RootCanvas();
    const RectTransform* rect = root->GetRectTransform();
    const glm::vec2 rootMin = rect != nullptr ? rect->LocalRect().min : glm::vec2(0.0f);
    // The exact reverse of the screen-space branch of ScreenToRoot; change the two together.
    return (rootPoint - rootMin) * root->ScaleFactor();
}

void Canvas::SetEventCamera(Component* camera)
{
    // Null is allowed and clears the camera, after which ScreenToRoot fails for a world-space
    // canvas.
    Expects(camera == nullptr || As<EventCamera>(camera) != nullptr,
            "a canvas's event camera must implement ui::EventCamera");
    eventCamera_ = camera;
}

const EventCamera* Canvas::GetEventCamera() const
{
    return As<const EventCamera>(eventCamera_.Get());
}

RectTransform* Canvas::GetRectTransform() const
{
    return GetGameObject().GetComponent<RectTransform>();
}

}  // namespace eng::ui

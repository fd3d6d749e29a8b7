#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace eng::ui {

class EventCamera;
class RectTransform;

enum class RenderMode : std::uint8_t { ScreenSpace, WorldSpace };
constexpr std::array<std::pair<RenderMode, std::string_view>, 2> EnumNames(RenderMode*)
{
    return {{{RenderMode::ScreenSpace, "ScreenSpace"}, {RenderMode::WorldSpace, "WorldSpace"}}};
}

/// How a screen-space root canvas turns screen pixels into canvas units.
enum class ScaleMode : std::uint8_t {
    ConstantPixelSize,    ///< `scaleFactor` as authored
    ScaleWithScreenSize,  ///< from the screen size against `referenceResolution`, by `matchWidthOrHeight`
    /// From the screen's short side against the reference's short side, in portrait and landscape alike (an
    /// interface laid out for a phone keeps its size on the phone turned sideways), but never larger than the long
    /// side against the reference's long side allows: on a squarer screen the whole reference layout still fits.
    ScaleWithShortSide,
};
constexpr std::array<std::pair<ScaleMode, std::string_view>, 3> EnumNames(ScaleMode*)
{
    return {{{ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
             {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
             {ScaleMode::ScaleWithShortSide, "ScaleWithShortSide"}}};
}

/// The root of a tree of interface elements. A root canvas (no canvas above it) is either laid over the screen
/// (its rectangle is the whole screen in canvas units) or placed in the world by its object's transform (its
/// rectangle is its own, in world units before the transform's scale).
///
/// Draw and hit order: world-space canvases first, then screen-space ones by `sortingOrder` (higher on top), equal
/// orders by hierarchy order; within a canvas, later in the hierarchy is on top. A nested canvas draws in place in
/// the canvas above it, unless `overrideSorting`, when it sorts by its own `sortingOrder` like a root canvas.
/// Disabling a canvas hides everything below it.
class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortingOrder = 0;
    bool overrideSorting = false;
    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;                         ///< ConstantPixelSize: screen pixels per canvas unit
    glm::vec2 referenceResolution{1080.0f, 1920.0f};  ///< ScaleWithScreenSize: the layout's design size, pixels
    float matchWidthOrHeight = 0.0f;                  ///< ScaleWithScreenSize: 0 follows the width, 1 the height

    template <class V>
    void Describe(V& v)
    {
        v("renderMode", renderMode);
        v("sortingOrder", sortingOrder);
        v("overrideSorting", overrideSorting);
        v("scaleMode", scaleMode);
        v("scaleFactor", scaleFactor);
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
    }

    bool IsRootCanvas() const;
    /// The top-most canvas above (itself for a root canvas).
    Canvas* RootCanvas() const;
    /// The canvas whose place in the draw order this one shares: itself when it is a root or overrides sorting.
    Canvas* SortingCanvas() const;
    bool IsSortingRoot() const { return overrideSorting || IsRootCanvas(); }
    /// The sorting order this canvas draws at (its sorting canvas's).
    int EffectiveSortingOrder() const;
    RenderMode EffectiveRenderMode() const;

    /// Screen pixels per canvas unit, from the root canvas: 1 in world space.
    float ScaleFactor() const;
    /// The root canvas's rectangle size in canvas units (the screen's, in screen space).
    glm::vec2 ScreenSizeInCanvasUnits() const;

    /// A screen point in the root canvas's space (relative to its pivot). False when it cannot reach the canvas:
    /// world space without an event camera, or a ray that misses the canvas plane.
    bool ScreenToRoot(glm::vec2 screenPoint, glm::vec2& rootPoint) const;
    /// Screen space only: a point of the root canvas's space in screen pixels.
    glm::vec2 RootToScreen(glm::vec2 rootPoint) const;

    /// The camera that turns touches into rays for a world-space canvas: a component that implements EventCamera.
    void SetEventCamera(Component* camera);
    const EventCamera* GetEventCamera() const;

    RectTransform* GetRectTransform() const;

protected:
    void OnCreate() override;

private:
    Ref<Component> eventCamera_;
};

}  // namespace eng::ui

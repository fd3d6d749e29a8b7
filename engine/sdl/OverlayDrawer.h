#pragma once

#include "engine/sdl/VideoPanel.h"
#include "engine/sdl/WorldOverlayPass.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

struct ImDrawList;
struct ImFont;
struct ImVec2;

namespace eng {
class Camera;
class Engine;
struct SceneView;
}  // namespace eng

namespace eng::ui {
class Graphic;
class Image;
class RectTransform;
struct DrawItem;
}  // namespace eng::ui

namespace eng::sdl {

/// Everything drawn over the 3D scene with Dear ImGui draw lists and its font rasteriser: lines; world labels and
/// world-space canvases (far to near, in perspective as they stand, hidden where the scene stands in front of
/// them); the screen-space interface by sorting order; and the rewarded-video panel on top.
class OverlayDrawer {
public:
    OverlayDrawer() = default;
    ~OverlayDrawer();
    OverlayDrawer(const OverlayDrawer&) = delete;
    OverlayDrawer& operator=(const OverlayDrawer&) = delete;

    /// Needs a current context. False with the reason when the ImGui OpenGL backend cannot start.
    bool Init(const char* glslVersion, std::string& error);
    /// Draws one frame's overlay into the current framebuffer.
    void Draw(Engine& engine, const SceneView& view, glm::ivec2 drawableSize);
    /// The pointer for the overlay's own widgets: drawable pixels from the top left.
    void SetPointer(glm::vec2 position, bool down);

private:
    void DrawLines(ImDrawList& list, const SceneView& view, float height);
    void DrawLabels(ImDrawList& list, const SceneView& view, const Camera* camera, float height);
    /// The interface model, from the back to the front: world-space canvases into `world`, the rest into `list`.
    void DrawInterface(ImDrawList& list, ImDrawList& world, Engine& engine, float height);
    static void SortWorldCanvases(std::vector<ui::DrawItem>& items, const Camera* camera);
    void DrawWorldGraphic(ImDrawList& list, ui::Graphic& graphic, const ui::RectTransform& rect, const Camera& camera,
                          float height);
    /// One image or label in a box of ImGui coordinates, at `scale` pixels per canvas unit.
    void DrawGraphic(ImDrawList& list, ui::Graphic& graphic, ImVec2 topLeft, ImVec2 bottomRight, float scale);
    void DrawImage(ImDrawList& list, const ui::Image& image, ImVec2 topLeft, ImVec2 bottomRight);

    bool started_ = false;
    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
    glm::vec2 pointer_{-1.0f};
    bool pointerDown_ = false;
    VideoPanel videoPanel_;
    WorldOverlayPass world_;
};

}  // namespace eng::sdl

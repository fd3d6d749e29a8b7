#pragma once

#include <glm/vec2.hpp>

#include <string>

struct ImDrawList;
struct ImFont;

namespace eng {
class Engine;
struct SceneView;
}  // namespace eng

namespace eng::sdl {

/// Everything drawn over the 3D scene with Dear ImGui draw lists and its font rasteriser: lines, world labels,
/// and the interface model (world-space canvases, then screen-space ones by sorting order).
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

private:
    void DrawLines(ImDrawList& list, const SceneView& view, float height);
    void DrawLabels(ImDrawList& list, const SceneView& view, float height);
    /// The interface model, from the back to the front.
    void DrawInterface(ImDrawList& list, Engine& engine, const SceneView& view, float height);

    bool started_ = false;
    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
};

}  // namespace eng::sdl

#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

struct ImDrawList;

namespace eng::sdl {

/// What the overlay draws in the world (world labels and world-space canvases) drawn with the scene's depth: the
/// overlay fills an ImGui draw list of its own, gives every vertex the depth of the world point it stands for, and
/// this pass draws the list over the 3D scene with the depth test on, so a shape in front of a label hides it.
class WorldOverlayPass {
public:
    WorldOverlayPass();
    ~WorldOverlayPass();
    WorldOverlayPass(const WorldOverlayPass&) = delete;
    WorldOverlayPass& operator=(const WorldOverlayPass&) = delete;

    /// Needs a current GL context and a live ImGui context. False with the reason when the shaders do not build.
    bool Init(const char* glslVersion, std::string& error);

    /// Starts a frame's list; `viewProjection` is the scene camera's, for the depths.
    ImDrawList& Begin(const glm::mat4& viewProjection);
    /// Gives the vertices from `firstVertex` to the end of the list the depth of `world`.
    void SetDepth(int firstVertex, const glm::vec3& world);
    /// Gives one vertex the depth of `world`.
    void SetVertexDepth(int vertex, const glm::vec3& world);
    /// Draws the list into the current framebuffer, over the scene and tested against its depth.
    void Draw(glm::ivec2 drawableSize);

private:
    float DepthOf(const glm::vec3& world) const;

    std::unique_ptr<ImDrawList> list_;
    std::vector<float> depths_;  ///< one per vertex of the list, in normalised device depth
    glm::mat4 viewProjection_{1.0f};
    unsigned program_ = 0;
    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int uScreen_ = -1;
    int uTexture_ = -1;
};

}  // namespace eng::sdl

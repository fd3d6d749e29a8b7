#pragma once

#include "engine/render/PrimitiveMesh.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace eng {
struct SceneView;
}

namespace eng::sdl {

/// Draws a SceneView with OpenGL: one lit shader (a directional light and ambient light, or full colour for
/// emissive materials), opaque shapes with depth writes, soft ground shadows under what stands on the ground, then
/// blended shapes without depth writes. The shaders stay within
/// what GLSL ES 3.00 also accepts; only the version line differs.
class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Needs a current context. False with the reason when the shaders do not build.
    bool Init(const char* glslVersion, std::string& error);
    void Draw(const SceneView& view, glm::ivec2 drawableSize);

private:
    struct Mesh {
        std::uint32_t vao = 0;
        std::uint32_t vbo = 0;
        std::uint32_t ibo = 0;
        int indexCount = 0;
    };
    void Upload(PrimitiveMesh kind);
    bool InitShadows(const char* glslVersion, std::string& error);
    void DrawShadows(const SceneView& view);

    std::array<Mesh, kPrimitiveMeshCount> meshes_{};
    std::uint32_t program_ = 0;
    int uModel_ = -1;
    int uViewProjection_ = -1;
    int uNormalMatrix_ = -1;
    int uColor_ = -1;
    int uEmissive_ = -1;
    int uLightDirection_ = -1;
    int uLightColor_ = -1;
    int uAmbient_ = -1;

    std::uint32_t shadowProgram_ = 0;
    std::uint32_t shadowVao_ = 0;
    std::uint32_t shadowVbo_ = 0;
    int uShadowViewProjection_ = -1;
    int uShadowCentre_ = -1;
    int uShadowRadii_ = -1;
    int uShadowStrength_ = -1;
};

}  // namespace eng::sdl

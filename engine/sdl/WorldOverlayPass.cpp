/*
 * Draws an ImGui list inside the 3D scene by giving its vertices a depth, which ImGui's own vertex
 * format lacks. A frame runs in the order Begin, shapes added to the returned list, depths set for
 * those vertices, then Draw. The depths live in an array parallel to the list's vertices and go to
 * the GPU in a buffer of their own. Init must have succeeded first, because it creates the list
 * and the GL objects.
 */
#include "engine/sdl/WorldOverlayPass.h"

#include "engine/sdl/Gl.h"
#include "engine/sdl/GlProgram.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

namespace eng::sdl {

namespace {

// GLSL 3.30 and GLSL ES 3.00 alike. Positions are ImGui pixels (origin top left); the depth comes per vertex.
constexpr const char* kVertexShader = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aDepth;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, aDepth, 1.0);
}
)";

// ImGui points the texture coordinates of plain shapes at a white texel, so this one product
// serves both text and solid fills.
constexpr const char* kFragmentShader = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main()
{
    fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace

// Defined here because the header only forward-declares ImDrawList, and the unique_ptr needs the
// full type.
WorldOverlayPass::WorldOverlayPass() = default;

// The GL context that Init used must still be current, as GL names are deleted here. Init makes
// the vertex array and the three buffers together, so one test covers them.
WorldOverlayPass::~WorldOverlayPass()
{
    if (vao_ != 0) {
        glDeleteVertexArrays(1, &vao_);
        const GLuint buffers[] = {vertexBuffer_, depthBuffer_, indexBuffer_};
        glDeleteBuffers(3, buffers);
    }
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

bool WorldOverlayPass::Init(const char* glslVersion, std::string& error)
{
    program_ = BuildProgram(glslVersion, kVertexShader, kFragmentShader, "world overlay", error);
    if (program_ == 0) {
        return false;
    }
    uScreen_ = glGetUniformLocation(program_, "uScreen");
    uTexture_ = glGetUniformLocation(program_, "uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &depthBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The shared data belongs to the current ImGui context, which therefore has to outlive the
    // list.
    list_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    return true;
}

ImDrawList& WorldOverlayPass::Begin(const glm::mat4& viewProjection)
{
    viewProjection_ = viewProjection;
    depths_.clear();
    ImDrawList& list = *list_;
    list._ResetForNewFrame();
    // As ImGui sets its own lists up: smooth edges, and meshes past 64K vertices split by vertex offset.
    list.Flags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                 ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
    // World elements are drawn in boxes of their own before they are projected: nothing may be clipped meanwhile.
    constexpr float kUnclipped = 1.0e6f;
    // The false stops ImGui from intersecting this rectangle with an earlier one.
    list.PushClipRect(ImVec2(-kUnclipped, -kUnclipped), ImVec2(kUnclipped, kUnclipped), false);
    // The reset left the texture stack empty; text and shapes added by the caller sample the font
    // atlas through this entry.
    list.PushTextureID(ImGui::GetIO().Fonts->TexID);
    return list;
}

float WorldOverlayPass::DepthOf(const glm::vec3& world) const
{
    const glm::vec4 clip = viewProjection_ * glm::vec4(world, 1.0f);
    if (clip.w <= 0.0f) {
        return 1.0f;  // behind the eye: callers skip such elements, this only keeps the value finite
    }
    // The perspective divide is done here, and the vertex shader passes the result with w = 1 so
    // that the GPU's divide leaves it alone. Clip z = 8 and w = 10 give 0.8.
    return clip.z / clip.w;
}

// Call it right after adding a shape, with the vertex count from before. If the list grew from 8
// to 12 vertices, SetDepth(8, p) sets 8 to 11 and leaves the earlier ones as they were. A negative
// start counts as 0.
void WorldOverlayPass::SetDepth(int firstVertex, const glm::vec3& world)
{
    const float depth = DepthOf(world);
    const auto count = static_cast<std::size_t>(list_->VtxBuffer.Size);
    // Growing fills just the new entries, with 1.0, the far plane, so depths already set survive.
    depths_.resize(count, 1.0f);
    for (std::size_t i = static_cast<std::size_t>(std::max(firstVertex, 0)); i < count; ++i) {
        depths_[i] = depth;
    }
}

// Lets the corners of one shape lie at different depths, as a tilted surface needs. An index
// outside the list changes nothing.
void WorldOverlayPass::SetVertexDepth(int vertex, const glm::vec3& world)
{
    const auto count = static_cast<std::size_t>(list_->VtxBuffer.Size);
    depths_.resize(count, 1.0f);
    if (vertex >= 0 && static_cast<std::size_t>(vertex) < count) {
        depths_[static_cast<std::size_t>(vertex)] = DepthOf(world);
    }
}

void WorldOverlayPass::Draw(glm::ivec2 drawableSize)
{
    const ImDrawList& list = *list_;
    if (list.VtxBuffer.Size == 0 || list.IdxBuffer.Size == 0 || drawableSize.x <= 0 || drawableSize.y <= 0) {
        return;
    }
    // The GPU reads one depth per vertex; vertices added after the last depth call get the far
    // plane here instead of a read past the buffer's end.
    depths_.resize(static_cast<std::size_t>(list.VtxBuffer.Size), 1.0f);

    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glUseProgram(program_);
    glUniform2f(uScreen_, static_cast<float>(drawableSize.x), static_cast<float>(drawableSize.y));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);  // tested against the scene, never hiding one another: they are drawn far to near
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses factors of its own so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // Bound before the index buffer and the attributes, because the vertex array is what records
    // them.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, depthBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(depths_.size() * sizeof(float)), depths_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);

    for (const ImDrawCmd& command : list.CmdBuffer) {
        if (command.UserCallback != nullptr || command.ElemCount == 0) {
            continue;
        }
        // The vertex offset moves where the attributes start, which needs no base-vertex draw call.
        const std::size_t first = command.VtxOffset;
        // An attribute pointer captures the buffer bound at that moment, so the binding has to
        // switch between the ImGui vertices and the depths. For a first vertex of 70000, the
        // depths start at byte 280000.
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                              reinterpret_cast<const void*>(first * sizeof(ImDrawVert) + offsetof(ImDrawVert, pos)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                              reinterpret_cast<const void*>(first * sizeof(ImDrawVert) + offsetof(ImDrawVert, uv)));
        // Normalised, so a colour byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                              reinterpret_cast<const void*>(first * sizeof(ImDrawVert) + offsetof(ImDrawVert, col)));
        glBindBuffer(GL_ARRAY_BUFFER, depthBuffer_);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(float),
                              reinterpret_cast<const void*>(first * sizeof(float)));
        // The ImGui texture id carries the GL texture name in a pointer-sized value.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(command.GetTexID())));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount),
                       sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(command.IdxOffset * sizeof(ImDrawIdx)));
    }

    glBindVertexArray(0);
    // Depth writes must come back on, or the next clear of the depth buffer would have no effect.
    // Culling, the viewport and the blend function stay as this pass set them.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(0);
}

}  // namespace eng::sdl

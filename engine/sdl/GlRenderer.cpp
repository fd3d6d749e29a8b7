/*
 * Draws a SceneView with OpenGL: one lit program for the primitive meshes and one blended program
 * for soft ground shadows. Init builds both programs and uploads each primitive once, so Draw only
 * sets uniforms and issues calls. A frame goes opaque shapes, shadows, then transparent shapes,
 * because the later passes test against the depth the opaque pass wrote. The passes share GL
 * state, so each one sets what it needs, and Draw switches depth test, culling and blending off at
 * the end. Every call, the destructor included, needs the window's GL context to be current.
 */
#include "engine/sdl/GlRenderer.h"

#include "engine/render/GroundShadows.h"
#include "engine/render/MeshData.h"
#include "engine/render/SceneView.h"
#include "engine/sdl/Gl.h"
#include "engine/sdl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace eng::sdl {

namespace {

// Written for both GLSL 3.30 and GLSL ES 3.00: explicit attribute locations, one output, precision given.
constexpr const char* kVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main()
{
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Half-Lambert wrap keeps the shaded sides of the park's blocks readable instead of black.
constexpr const char* kFragmentShader = R"(
precision mediump float;
in vec3 vNormal;
uniform vec4 uColor;
uniform float uEmissive;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main()
{
    vec3 n = normalize(vNormal);
    float wrap = dot(n, -uLightDirection) * 0.5 + 0.5;
    vec3 lit = uColor.rgb * (uAmbient + uLightColor * wrap * wrap);
    fragColor = vec4(mix(lit, uColor.rgb, uEmissive), uColor.a);
}
)";

// A ground shadow: a unit square laid on the ground at the shadow's centre and radii, darkest in the middle and
// fading out to nothing at the ellipse's edge.
constexpr const char* kShadowVertexShader = R"(
precision highp float;
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProjection;
uniform vec3 uCentre;
uniform vec2 uRadii;
out vec2 vLocal;
void main()
{
    vLocal = aCorner;
    gl_Position = uViewProjection * vec4(uCentre + vec3(aCorner.x * uRadii.x, 0.0, aCorner.y * uRadii.y), 1.0);
}
)";

// vLocal runs from -1 to 1 across the square, so d is 0 at the centre and 1 at the ellipse's edge.
// The shadow keeps full strength up to 0.35, has half of it at 0.675 and reaches zero at 1, which
// leaves the square's corners invisible.
constexpr const char* kShadowFragmentShader = R"(
precision mediump float;
in vec2 vLocal;
uniform float uStrength;
out vec4 fragColor;
void main()
{
    float d = length(vLocal);
    float a = uStrength * (1.0 - smoothstep(0.35, 1.0, d));
    fragColor = vec4(0.05, 0.07, 0.1, a);
}
)";

}  // namespace

// A handle of 0 means the object was never made, so this also cleans up after an Init that stopped
// halfway.
GlRenderer::~GlRenderer()
{
    for (Mesh& mesh : meshes_) {
        if (mesh.vao != 0) {
            glDeleteVertexArrays(1, &mesh.vao);
            glDeleteBuffers(1, &mesh.vbo);
            glDeleteBuffers(1, &mesh.ibo);
        }
    }
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
    if (shadowVao_ != 0) {
        glDeleteVertexArrays(1, &shadowVao_);
        glDeleteBuffers(1, &shadowVbo_);
    }
    if (shadowProgram_ != 0) {
        glDeleteProgram(shadowProgram_);
    }
}

bool GlRenderer::InitShadows(const char* glslVersion, std::string& error)
{
    shadowProgram_ = BuildProgram(glslVersion, kShadowVertexShader, kShadowFragmentShader, "shadow", error);
    if (shadowProgram_ == 0) {
        return false;
    }
    uShadowViewProjection_ = glGetUniformLocation(shadowProgram_, "uViewProjection");
    uShadowCentre_ = glGetUniformLocation(shadowProgram_, "uCentre");
    uShadowRadii_ = glGetUniformLocation(shadowProgram_, "uRadii");
    uShadowStrength_ = glGetUniformLocation(shadowProgram_, "uStrength");
    // Two triangles over the unit square, as a strip.
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    // The vertex array records the attribute layout and the buffer bound when
    // glVertexAttribPointer runs, so drawing later needs only the vertex array.
    glGenVertexArrays(1, &shadowVao_);
    glGenBuffers(1, &shadowVbo_);
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

// Runs between the opaque and transparent passes of Draw and relies on the depth test that Draw
// enabled. An early return leaves the GL state untouched.
void GlRenderer::DrawShadows(const SceneView& view)
{
    const std::vector<GroundShadow> shadows = BuildGroundShadows(view);
    if (shadows.empty() || shadowProgram_ == 0) {
        return;
    }
    glUseProgram(shadowProgram_);
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(uShadowViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Over the ground and under the shapes: tested against the depth the opaque pass wrote, never writing it, and
    // pulled toward the camera a little so that the ground they lie on does not hide them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glBindVertexArray(shadowVao_);
    for (const GroundShadow& shadow : shadows) {
        glUniform3fv(uShadowCentre_, 1, glm::value_ptr(shadow.centre));
        glUniform2fv(uShadowRadii_, 1, glm::value_ptr(shadow.radii));
        glUniform1f(uShadowStrength_, shadow.strength);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    // Puts back the state Draw had set: offset and blending off, depth writes and culling on.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // The transparent pass sets its uniforms on the scene program, so that must be current again.
    // Its camera and light uniforms are stored in the program and need no second upload.
    glUseProgram(program_);
}

// Uniform locations are looked up once here, as they stay fixed for a linked program. Shadows come
// last, and their failure fails the whole call with the error already set.
bool GlRenderer::Init(const char* glslVersion, std::string& error)
{
    program_ = BuildProgram(glslVersion, kVertexShader, kFragmentShader, "scene", error);
    if (program_ == 0) {
        return false;
    }
    uModel_ = glGetUniformLocation(program_, "uModel");
    uViewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    uNormalMatrix_ = glGetUniformLocation(program_, "uNormalMatrix");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uEmissive_ = glGetUniformLocation(program_, "uEmissive");
    uLightDirection_ = glGetUniformLocation(program_, "uLightDirection");
    uLightColor_ = glGetUniformLocation(program_, "uLightColor");
    uAmbient_ = glGetUniformLocation(program_, "uAmbient");
    // The enum value doubles as the index into meshes_, so the kinds must run from 0 to
    // kPrimitiveMeshCount - 1 without gaps.
    for (int kind = 0; kind < kPrimitiveMeshCount; ++kind) {
        Upload(static_cast<PrimitiveMesh>(kind));
    }
    return InitShadows(glslVersion, error);
}

void GlRenderer::Upload(PrimitiveMesh kind)
{
    const MeshData data = MeshData::Build(kind);
    Mesh& mesh = meshes_[static_cast<std::size_t>(kind)];
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it has to be made while mesh.vao
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The stride is the whole vertex and offsetof picks the field, so the layout follows
    // MeshData::Vertex. Locations 0 and 1 match aPosition and aNormal in the shader.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                          reinterpret_cast<const void*>(offsetof(MeshData::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                          reinterpret_cast<const void*>(offsetof(MeshData::Vertex, normal)));
    // Unbinding keeps a later index buffer binding from replacing the one recorded in this mesh.
    glBindVertexArray(0);
    mesh.indexCount = static_cast<int>(data.indices.size());
}

void GlRenderer::Draw(const SceneView& view, glm::ivec2 drawableSize)
{
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
    // glClear obeys the depth mask, so with writes left off the old depth would survive into this
    // frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the frame is just the background colour, and no matrices are read.
    if (!view.hasCamera) {
        return;
    }
    glUseProgram(program_);
    // The view is applied first and the projection second; glm stores matrices by column as GL
    // does, hence no transpose on upload.
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(uLightDirection_, 1, glm::value_ptr(view.lightDirection));
    glUniform3fv(uLightColor_, 1, glm::value_ptr(view.lightColor));
    glUniform3fv(uAmbient_, 1, glm::value_ptr(view.ambientColor));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The meshes wind clockwise seen from outside (left-handed world), and the projection keeps that on screen.
    glFrontFace(GL_CW);

    auto drawOne = [&](const MeshDraw& draw) {
        const Mesh& mesh = meshes_[static_cast<std::size_t>(draw.mesh)];
        // The inverse transpose keeps normals at right angles to the surface under uneven scale.
        // With scale (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to the
        // stretched edge (2, -1, 0); the shader then restores its length.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(draw.model));
        glUniformMatrix3fv(uNormalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(uColor_, 1, glm::value_ptr(draw.color));
        // This is the mix factor in the shader: 1 shows the plain colour without lighting, 0 the
        // fully lit one.
        glUniform1f(uEmissive_, draw.emissive ? 1.0f : 0.0f);
        // A mirroring scale (an odd number of negative axes) turns the winding over with the shape.
        glFrontFace(glm::determinant(glm::mat3(draw.model)) < 0.0f ? GL_CCW : GL_CW);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    };

    // Opaque shapes overwrite the background whatever alpha their colour carries.
    glDisable(GL_BLEND);
    for (const MeshDraw& draw : view.opaque) {
        drawOne(draw);
    }
    DrawShadows(view);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent shapes are still hidden by opaque ones but write no depth, so one does not cut
    // out another drawn after it. They blend in the order of view.transparent.
    glDepthMask(GL_FALSE);
    for (const MeshDraw& draw : view.transparent) {
        drawOne(draw);
    }
    // Leaves plain state for the overlay, which DesktopBackend::Render draws next over the same
    // frame.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace eng::sdl

#include "engine/render/MeshData.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace eng {

namespace {

constexpr int kSegments = 24;  // around round shapes
constexpr int kRings = 12;     // from pole to pole of a sphere

using Vertex = MeshData::Vertex;

/// Adds a quad a-b-c-d (clockwise seen from outside) with one flat normal.
void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal)
{
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& p : {a, b, c, d}) {
        mesh.vertices.push_back({p, normal});
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Box()
{
    MeshData mesh;
    const float h = 0.5f;
    // Each face seen from outside: corners clockwise starting bottom left.
    AddQuad(mesh, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // back (-Z)
    AddQuad(mesh, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});       // front (+Z)
    AddQuad(mesh, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});  // left
    AddQuad(mesh, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});       // right
    AddQuad(mesh, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});       // top
    AddQuad(mesh, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // bottom
    return mesh;
}

MeshData Plane()
{
    MeshData mesh;
    const float h = 5.0f;
    AddQuad(mesh, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
    return mesh;
}

/// A ring of vertices around Y at height y and radius r, normals given per angle.
glm::vec3 Around(float angle, float radius, float y)
{
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

/// A flat disc at height y facing up (+1) or down (-1).
void AddDisc(MeshData& mesh, float radius, float y, float facing)
{
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({{0, y, 0}, {0, facing, 0}});
    for (int i = 0; i <= kSegments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
        mesh.vertices.push_back({Around(angle, radius, y), {0, facing, 0}});
    }
    for (std::uint32_t i = 0; i < kSegments; ++i) {
        const std::uint32_t a = centre + 1 + i;
        const std::uint32_t b = a + 1;
        // Angles run counter-clockwise seen from above in a left-handed world; clockwise from above is a -> centre.
        if (facing > 0) {
            mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        }
    }
}

/// A band between two rings, (r0, y0) below and (r1, y1) above, with smooth normals leaning by the slope.
void AddBand(MeshData& mesh, float r0, float y0, float r1, float y1)
{
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const float slope = (r0 - r1) / (y1 - y0);
    for (int i = 0; i <= kSegments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
        const glm::vec3 normal = glm::normalize(glm::vec3(std::cos(angle), slope, std::sin(angle)));
        mesh.vertices.push_back({Around(angle, r0, y0), normal});
        mesh.vertices.push_back({Around(angle, r1, y1), normal});
    }
    for (std::uint32_t i = 0; i < kSegments; ++i) {
        const std::uint32_t lo = base + 2 * i, hi = lo + 1, lo2 = lo + 2, hi2 = lo + 3;
        mesh.indices.insert(mesh.indices.end(), {lo, hi, hi2, lo, hi2, lo2});
    }
}

MeshData Cylinder()
{
    MeshData mesh;
    AddBand(mesh, 0.5f, -1.0f, 0.5f, 1.0f);
    AddDisc(mesh, 0.5f, 1.0f, 1.0f);
    AddDisc(mesh, 0.5f, -1.0f, -1.0f);
    return mesh;
}

MeshData Cone()
{
    MeshData mesh;
    // The tip ring has a tiny radius rather than 0 so that its normals keep the slope.
    AddBand(mesh, 0.5f, -0.5f, 0.0005f, 0.5f);
    AddDisc(mesh, 0.5f, -0.5f, -1.0f);
    return mesh;
}

/// A sphere of `radius` stretched apart at its equator by `stretch` (a capsule's straight part), smooth normals.
MeshData RoundBody(float radius, float stretch)
{
    MeshData mesh;
    const int rings = kRings + (stretch > 0 ? 1 : 0);  // a capsule repeats the equator ring, one per half
    for (int ring = 0; ring <= rings; ++ring) {
        const int latIndex = stretch > 0 && ring > kRings / 2 ? ring - 1 : ring;
        const float lat = glm::pi<float>() * static_cast<float>(latIndex) / kRings;  // 0 at the top pole
        const float y = std::cos(lat) * radius + (stretch > 0 ? (ring <= kRings / 2 ? stretch : -stretch) : 0.0f);
        const float ringRadius = std::sin(lat) * radius;
        for (int i = 0; i <= kSegments; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
            const glm::vec3 normal{std::cos(angle) * std::sin(lat), std::cos(lat), std::sin(angle) * std::sin(lat)};
            mesh.vertices.push_back({Around(angle, ringRadius, y), normal});
        }
    }
    const std::uint32_t stride = kSegments + 1;
    for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring) {
        for (std::uint32_t i = 0; i < kSegments; ++i) {
            const std::uint32_t up = ring * stride + i, down = up + stride;
            mesh.indices.insert(mesh.indices.end(), {down, up, up + 1, down, up + 1, down + 1});
        }
    }
    return mesh;
}

}  // namespace

MeshData MeshData::Build(PrimitiveMesh mesh)
{
    switch (mesh) {
        case PrimitiveMesh::Box:
            return Box();
        case PrimitiveMesh::Plane:
            return Plane();
        case PrimitiveMesh::Cylinder:
            return Cylinder();
        case PrimitiveMesh::Cone:
            return Cone();
        case PrimitiveMesh::Sphere:
            return RoundBody(0.5f, 0.0f);
        case PrimitiveMesh::Capsule:
            return RoundBody(0.5f, 0.5f);
    }
    return Box();
}

}  // namespace eng

#pragma once

#include "engine/render/PrimitiveMesh.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace eng {

/// Triangles of a primitive shape (PrimitiveMesh gives the sizes), wound clockwise seen from outside, as the
/// left-handed world has it, with one normal per vertex.
struct MeshData {
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    static MeshData Build(PrimitiveMesh mesh);
};

}  // namespace eng

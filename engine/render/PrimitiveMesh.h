#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace eng {

/// The shapes the renderer draws. Sizes at scale 1, centred on the object's origin unless said:
/// Box 1 x 1 x 1; Sphere 1 across; Cylinder and Capsule 1 across and 2 tall; Cone 1 across its base and 1 tall
/// (base at y -0.5, tip at y +0.5); Plane 10 x 10 in the object's XZ plane, facing +Y.
enum class PrimitiveMesh : std::uint8_t { Box, Cylinder, Sphere, Capsule, Plane, Cone };

constexpr std::array<std::pair<PrimitiveMesh, std::string_view>, 6> EnumNames(PrimitiveMesh*)
{
    return {{{PrimitiveMesh::Box, "Box"},
             {PrimitiveMesh::Cylinder, "Cylinder"},
             {PrimitiveMesh::Sphere, "Sphere"},
             {PrimitiveMesh::Capsule, "Capsule"},
             {PrimitiveMesh::Plane, "Plane"},
             {PrimitiveMesh::Cone, "Cone"}}};
}

inline constexpr int kPrimitiveMeshCount = 6;

}  // namespace eng

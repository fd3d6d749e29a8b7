#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace eng::nav {

enum class NavMeshPathStatus : std::uint8_t {
    Complete,  ///< reaches the requested end
    Partial,   ///< ends at the reachable point nearest to the requested end
    Invalid,   ///< no path: a point was not near the mesh, or there is no mesh
};

/// The answer to a path query: the corners a walker turns at, start and end included.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<glm::vec3> corners;

    bool Found() const { return status != NavMeshPathStatus::Invalid; }
    /// Length along the corners.
    float Length() const;
};

}  // namespace eng::nav

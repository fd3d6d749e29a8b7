#pragma once

namespace eng::data {
class ReadContext;
}

namespace eng::nav {

/// How the navigation mesh is cut from the scene's geometry. Lengths in world units, angles in degrees.
struct NavBuildSettings {
    float agentRadius = 0.5f;  ///< the mesh keeps this far from walls and obstacles
    float agentHeight = 2.0f;  ///< clearance needed under anything overhead
    float maxSlope = 45.0f;    ///< steeper faces are not walkable
    float stepHeight = 0.4f;   ///< ledges up to this high are climbed
    float cellSize = 0.2f;     ///< horizontal voxel size: smaller is more exact and slower to build
    float cellHeight = 0.1f;   ///< vertical voxel size
    int tileSize = 64;         ///< cells along a tile's side; a rebuild redoes only the tiles whose geometry changed

    template <class V>
    void Describe(V& v)
    {
        v("agentRadius", agentRadius);
        v("agentHeight", agentHeight);
        v("maxSlope", maxSlope);
        v("stepHeight", stepHeight);
        v("cellSize", cellSize);
        v("cellHeight", cellHeight);
        v("tileSize", tileSize);
    }
    /// Puts values a build cannot use back to their defaults, naming each.
    void Validate(data::ReadContext& context);
    /// Empty when the settings can be built with, else what is wrong.
    const char* Problem() const;
};

}  // namespace eng::nav

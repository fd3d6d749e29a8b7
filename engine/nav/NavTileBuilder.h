#pragma once

#include "engine/nav/NavBox.h"
#include "engine/nav/NavBuildSettings.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace eng::nav {

/// Voxelises the geometry under one tile and turns it into Detour tile data. Stateless between tiles.
class NavTileBuilder {
public:
    /// Tile data in Detour's allocator, handed to the mesh, which frees it.
    struct TileData {
        unsigned char* data = nullptr;
        int size = 0;
    };

    /// `minY`..`maxY` is the height range of the whole mesh; every tile uses the same so that neighbours join.
    NavTileBuilder(const NavBuildSettings& settings, float minY, float maxY);

    /// How far geometry outside a tile still shapes it (the border that keeps the agent radius across edges).
    float BorderWorld() const;

    /// Empty data (and no error) when the tile has no walkable ground; false only when a build step failed.
    bool Build(int tileX, int tileZ, const glm::vec3& tileMin, const glm::vec3& tileMax,
               const std::vector<const NavBox*>& boxes, TileData& out) const;

private:
    NavBuildSettings settings_;
    float minY_;
    float maxY_;
};

}  // namespace eng::nav

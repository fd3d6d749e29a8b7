#pragma once

#include "engine/nav/NavBox.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshPath.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class dtNavMeshQuery;
class dtQueryFilter;

namespace eng {
class Engine;
class Object;
}  // namespace eng

namespace eng::nav {

class NavMeshAgent;

/// The navigation of one engine: the mesh built from the scene's NavMeshSource and NavMeshObstacle boxes, the
/// queries on it, and the agents that walk it. The mesh is cut into square tiles so that an update redoes only
/// the tiles whose geometry changed. Everything runs on the main thread and at once: there is no pending state.
class NavWorld {
public:
    explicit NavWorld(Engine& engine);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    /// Builds the whole mesh anew from the scene's current geometry. False (and the previous mesh kept) when the
    /// settings are unusable, nothing walkable exists, or the area is too large for the tile size.
    bool Build(const NavBuildSettings& settings, const Object* builder = nullptr);
    /// Drops the mesh when `builder` built it (a surface going away takes its mesh along); agents fall off it.
    void ReleaseMeshOf(const Object& builder);
    /// Rebuilds the tiles whose geometry changed since the last build or update, with the settings of the last
    /// build; the whole mesh when the walkable area outgrew it. False when no mesh was built yet.
    bool Update();
    bool HasMesh() const;
    /// An obstacle was switched on or off: the mesh updates before agents next move.
    void MarkGeometryChanged() { geometryChanged_ = true; }
    /// Counts whole builds and updates that changed tiles (each re-places every agent and replans its path).
    std::uint64_t MeshVersion() const { return meshVersion_; }
    int TileCount() const;
    /// Tiles redone by the last Build or Update.
    int LastRebuiltTileCount() const { return lastRebuiltTiles_; }

    /// The nearest point on the mesh within `maxDistance` (straight line) of `point`.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance) const;
    /// Corners from `from` to `to`; both must lie within a unit or so of the mesh. An unreachable `to` gives a
    /// partial path to the nearest reachable point.
    NavMeshPath CalculatePath(const glm::vec3& from, const glm::vec3& to) const;
    // Both answer a question asked again on the same mesh (a guide line drawn every frame) from the last answer.

    /// Moves every agent on by `deltaSeconds` of game time. The engine calls it once per frame, after the
    /// per-frame hooks and routines (so destinations set in them are walked the same frame).
    void Step(float deltaSeconds);

    const std::vector<NavMeshAgent*>& Agents() const { return agents_; }

private:
    friend class NavMeshAgent;
    struct Mesh;

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    /// The query agents share; null while there is no mesh.
    dtNavMeshQuery* Query() const;
    const dtQueryFilter& Filter() const;

    std::vector<NavBox> CollectGeometry() const;
    bool BuildAll(const NavBuildSettings& settings, const std::vector<NavBox>& boxes);
    std::vector<std::uint64_t> TileHashes(const Mesh& mesh, const std::vector<NavBox>& boxes) const;
    void BuildTile(Mesh& mesh, int tileX, int tileZ, const std::vector<NavBox>& boxes);
    void ReplaceAgents();
    NavMeshPath FindPath(const glm::vec3& from, const glm::vec3& to) const;

    Engine& engine_;
    std::unique_ptr<Mesh> mesh_;
    const Object* builder_ = nullptr;    ///< compared only, never followed
    std::vector<NavMeshAgent*> agents_;  ///< enabled agents, in the order they were enabled
    std::uint64_t meshVersion_ = 0;
    int lastRebuiltTiles_ = 0;

    /// The last question of a kind and its answer, for the mesh version it was asked on.
    struct LastSample {
        bool known = false;
        std::uint64_t meshVersion = 0;
        glm::vec3 point{0.0f};
        float maxDistance = 0.0f;
        std::optional<glm::vec3> answer;
    };
    struct LastPath {
        bool known = false;
        std::uint64_t meshVersion = 0;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        NavMeshPath answer;
    };
    mutable LastSample lastSample_;
    mutable LastPath lastPath_;
    bool geometryChanged_ = false;
};

/// The navigation of `engine`, made on first use and destroyed with the engine.
NavWorld& NavOf(Engine& engine);

}  // namespace eng::nav

/*
 * Builds a tiled Detour mesh from the scene's boxes, answers point and path questions on it, and
 * steps the agents. NavOf finds or makes the world of an engine, whose system then calls Step:
 * marked geometry changes go into the mesh first, then the agents advance. BuildAll makes a whole
 * mesh, while Update compares per-tile geometry hashes and redoes the tiles that differ. A changed
 * mesh raises meshVersion_, which outdates the two cached answers, and is followed by
 * OnMeshChanged on the agents.
 */
#include "engine/nav/NavWorld.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavTileBuilder.h"
#include "engine/scene/Engine.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace eng::nav {
namespace {

constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxTileBits = 14;  // of the 22 bits a polygon reference has for tile and polygon numbers
/// How far a path's end points may lie from the mesh and still be taken as on it (half extents).
constexpr float kPointHalfExtents[3] = {1.0f, 2.0f, 1.0f};

/// One navigation world per live engine. The engine owns it (through the frame system that steps it); this
/// index only finds it and never keeps it alive. Intentionally never freed: worlds may outlive static teardown.
std::map<const Engine*, std::weak_ptr<NavWorld>>& Worlds()
{
    static auto* worlds = new std::map<const Engine*, std::weak_ptr<NavWorld>>();
    return *worlds;
}

// Compares raw bytes, so a NaN matches itself and 0.0 differs from -0.0, which merely costs a
// fresh query.
template <class T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void HashBytes(std::uint64_t& hash, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;  // FNV-1a
    }
}

struct Extent {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
    float lowestWalkableTop = std::numeric_limits<float>::max();
    bool any = false;
};

Extent WalkableExtent(const std::vector<NavBox>& boxes)
{
    Extent extent;
    for (const NavBox& box : boxes) {
        if (box.area != NavArea::Walkable) {
            continue;
        }
        extent.any = true;
        extent.min = glm::min(extent.min, box.Min());
        extent.max = glm::max(extent.max, box.Max());
        extent.lowestWalkableTop = std::min(extent.lowestWalkableTop, box.Max().y);
    }
    // Other boxes raise the top as well: a wall reaching 5 on a floor at 0 gives max.y 5, while
    // the x-z area stays that of the floor.
    for (const NavBox& box : boxes) {
        extent.max.y = std::max(extent.max.y, box.Max().y);
    }
    return extent;
}

}  // namespace

struct NavWorld::Mesh {
    NavBuildSettings settings;
    dtNavMesh* nav = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    glm::vec3 origin{0.0f};  ///< x-z corner of tile 0,0
    float tileWorld = 0.0f;  ///< a tile's side in world units
    int tilesX = 0;
    int tilesZ = 0;
    float minY = 0.0f;  ///< the lowest walkable top: heights are exact there
    float maxY = 0.0f;
    float border = 0.0f;
    std::vector<std::uint64_t> hashes;  ///< per tile, of the geometry that shaped it

    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    // The query points at the mesh, so it goes first. Both calls accept null, which a half-made
    // mesh from a failed BuildAll relies on.
    ~Mesh()
    {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(nav);
    }
    glm::vec3 TileMin(int x, int z) const
    {
        return {origin.x + static_cast<float>(x) * tileWorld, minY, origin.z + static_cast<float>(z) * tileWorld};
    }
    glm::vec3 TileMax(int x, int z) const
    {
        return {origin.x + static_cast<float>(x + 1) * tileWorld, maxY,
                origin.z + static_cast<float>(z + 1) * tileWorld};
    }
    // Whether the grid still holds the scene. minY must match exactly because all tiles share it
    // as their base height. With agentHeight 2 and a top of 3, maxY is 5, so a new obstacle
    // topping out at 3.5 needs 5.5 and forces a whole build.
    bool Covers(const Extent& extent) const
    {
        const glm::vec3 end = TileMin(tilesX, tilesZ);
        return extent.min.x >= origin.x && extent.min.z >= origin.z && extent.max.x <= end.x && extent.max.z <= end.z &&
               extent.lowestWalkableTop == minY && extent.max.y + settings.agentHeight <= maxY;
    }
};

NavWorld::NavWorld(Engine& engine) : engine_(engine) {}

// Clears the agents' pointer back, so one that outlives the world is not left with a dangling one.
// Dropping the index entry keeps a later engine at the same address from finding it.
NavWorld::~NavWorld()
{
    for (NavMeshAgent* agent : agents_) {
        agent->world_ = nullptr;
    }
    Worlds().erase(&engine_);
}

// An entry whose world has expired counts as missing and is overwritten. The reference returned
// stays good for as long as the engine keeps the system added here.
NavWorld& NavOf(Engine& engine)
{
    auto& worlds = Worlds();
    if (auto it = worlds.find(&engine); it != worlds.end()) {
        if (std::shared_ptr<NavWorld> world = it->second.lock()) {
            return *world;
        }
    }
    auto world = std::make_shared<NavWorld>(engine);
    worlds[&engine] = world;
    // The frame system holds the only strong reference, so the world goes when the engine drops its systems.
    // After the per-frame hooks and routines, before the late hooks: where agents move in a frame.
    engine.AddSystem(FramePhase::Tweens, [world, &engine] { world->Step(engine.GetTime().DeltaTime()); });
    return *world;
}

bool NavWorld::HasMesh() const
{
    return mesh_ != nullptr;
}

int NavWorld::TileCount() const
{
    return mesh_ ? mesh_->tilesX * mesh_->tilesZ : 0;
}

// The pointer dies with its mesh, so it must be fetched again after a whole build or a release.
dtNavMeshQuery* NavWorld::Query() const
{
    return mesh_ ? mesh_->query : nullptr;
}

const dtQueryFilter& NavWorld::Filter() const
{
    static const dtQueryFilter kAll;
    return mesh_ ? mesh_->filter : kAll;
}

// An agent listed twice would be advanced twice in a frame.
void NavWorld::Register(NavMeshAgent& agent)
{
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) {
        agents_.push_back(&agent);
    }
}

void NavWorld::Unregister(NavMeshAgent& agent)
{
    std::erase(agents_, &agent);
}

// Sources come before obstacles, and the order feeds the hashes: the same boxes met in another
// order make a tile count as changed.
std::vector<NavBox> NavWorld::CollectGeometry() const
{
    std::vector<NavBox> boxes;
    for (NavMeshSource* source : engine_.FindObjectsOfType<NavMeshSource>()) {
        boxes.push_back(source->WorldBox());
    }
    for (NavMeshObstacle* obstacle : engine_.FindObjectsOfType<NavMeshObstacle>()) {
        boxes.push_back(obstacle->WorldBox());
    }
    return boxes;
}

// The builder is recorded only after success, so a failed attempt leaves the old mesh with its old
// owner. With a null builder, no ReleaseMeshOf call will drop the mesh.
bool NavWorld::Build(const NavBuildSettings& settings, const Object* builder)
{
    if (const char* problem = settings.Problem()) {
        log::Error("[NavMesh] Not built: {}", problem);
        return false;
    }
    if (!BuildAll(settings, CollectGeometry())) {
        return false;
    }
    builder_ = builder;
    return true;
}

void NavWorld::ReleaseMeshOf(const Object& builder)
{
    if (!mesh_ || builder_ != &builder) {
        return;
    }
    // The mesh is gone before the agents are told, so Query already gives them null. The new
    // version outdates answers cached on the old mesh.
    mesh_.reset();
    builder_ = nullptr;
    ++meshVersion_;
    ReplaceAgents();
}

// Works on a local mesh and swaps it in at the end, so an early return leaves the current one
// untouched. A tile that fails to build does not fail the whole: its cell stays empty.
bool NavWorld::BuildAll(const NavBuildSettings& settings, const std::vector<NavBox>& boxes)
{
    const Extent extent = WalkableExtent(boxes);
    if (!extent.any) {
        log::Warn("[NavMesh] Not built: the scene has no walkable navigation source");
        return false;
    }
    auto mesh = std::make_unique<Mesh>();
    mesh->settings = settings;
    mesh->tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
    // The corner snaps down to a whole tile. With tiles of 16 and x from -5 to 20, the origin is
    // -16 and ceil(36 / 16) gives 3 tiles; an area without width still gets 1.
    mesh->origin = {std::floor(extent.min.x / mesh->tileWorld) * mesh->tileWorld, 0.0f,
                    std::floor(extent.min.z / mesh->tileWorld) * mesh->tileWorld};
    mesh->tilesX = std::max(1, static_cast<int>(std::ceil((extent.max.x - mesh->origin.x) / mesh->tileWorld)));
    mesh->tilesZ = std::max(1, static_cast<int>(std::ceil((extent.max.z - mesh->origin.z) / mesh->tileWorld)));
    mesh->minY = extent.lowestWalkableTop;
    mesh->maxY = extent.max.y + settings.agentHeight;
    mesh->origin.y = mesh->minY;
    mesh->border = NavTileBuilder(settings, mesh->minY, mesh->maxY).BorderWorld();

    const auto tiles = static_cast<unsigned>(mesh->tilesX) * static_cast<unsigned>(mesh->tilesZ);
    // Rounds the count up to a power of two and takes its exponent: 5 x 3 = 15 tiles become 16, so
    // 4 bits, leaving 18 bits for the polygons of a tile.
    const int tileBits = std::bit_width(std::bit_ceil(tiles)) - 1;
    if (tileBits > kMaxTileBits) {
        log::Error("[NavMesh] Not built: {} x {} tiles is too many; raise the tile size", mesh->tilesX, mesh->tilesZ);
        return false;
    }
    dtNavMeshParams params{};
    params.orig[0] = mesh->origin.x;
    params.orig[1] = mesh->origin.y;
    params.orig[2] = mesh->origin.z;
    params.tileWidth = mesh->tileWorld;
    params.tileHeight = mesh->tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    mesh->nav = dtAllocNavMesh();
    mesh->query = dtAllocNavMeshQuery();
    if (mesh->nav == nullptr || mesh->query == nullptr || dtStatusFailed(mesh->nav->init(&params)) ||
        dtStatusFailed(mesh->query->init(mesh->nav, kQueryNodes))) {
        log::Error("[NavMesh] Not built: the mesh could not be set up");
        return false;
    }
    mesh->hashes = TileHashes(*mesh, boxes);
    for (int z = 0; z < mesh->tilesZ; ++z) {
        for (int x = 0; x < mesh->tilesX; ++x) {
            BuildTile(*mesh, x, z, boxes);
        }
    }
    // When Update calls this, settings refers into the old mesh_ and dangles from here on, so it
    // must not be read below this line.
    mesh_ = std::move(mesh);
    lastRebuiltTiles_ = static_cast<int>(tiles);
    geometryChanged_ = false;
    ++meshVersion_;
    ReplaceAgents();
    return true;
}

bool NavWorld::Update()
{
    if (!mesh_) {
        return false;
    }
    geometryChanged_ = false;
    const std::vector<NavBox> boxes = CollectGeometry();
    const Extent extent = WalkableExtent(boxes);
    if (!extent.any) {
        log::Warn("[NavMesh] Not updated: the scene has no walkable navigation source");
        return false;
    }
    if (!mesh_->Covers(extent)) {
        return BuildAll(mesh_->settings, boxes);
    }
    const std::vector<std::uint64_t> hashes = TileHashes(*mesh_, boxes);
    lastRebuiltTiles_ = 0;
    for (int z = 0; z < mesh_->tilesZ; ++z) {
        for (int x = 0; x < mesh_->tilesX; ++x) {
            const std::size_t index = static_cast<std::size_t>(z) * mesh_->tilesX + x;
            if (hashes[index] == mesh_->hashes[index]) {
                continue;
            }
            BuildTile(*mesh_, x, z, boxes);
            mesh_->hashes[index] = hashes[index];
            ++lastRebuiltTiles_;
        }
    }
    if (lastRebuiltTiles_ > 0) {
        ++meshVersion_;
        ReplaceAgents();
    }
    return true;
}

// One hash per tile over the boxes that reach it. A tile without boxes keeps the FNV-1a start
// value and so compares equal between updates.
std::vector<std::uint64_t> NavWorld::TileHashes(const Mesh& mesh, const std::vector<NavBox>& boxes) const
{
    std::vector<std::uint64_t> hashes(static_cast<std::size_t>(mesh.tilesX) * mesh.tilesZ, 14695981039346656037ull);
    for (const NavBox& box : boxes) {
        // The border widens the box, so a change just outside a tile marks it too. With tiles of
        // 16, origin 0 and border 1, a box from 14 to 15.5 reaches 16.5 and marks tiles 0 and 1.
        const glm::vec3 min = box.Min() - mesh.border;
        const glm::vec3 max = box.Max() + mesh.border;
        const int x0 = std::max(0, static_cast<int>(std::floor((min.x - mesh.origin.x) / mesh.tileWorld)));
        const int z0 = std::max(0, static_cast<int>(std::floor((min.z - mesh.origin.z) / mesh.tileWorld)));
        const int x1 =
            std::min(mesh.tilesX - 1, static_cast<int>(std::floor((max.x - mesh.origin.x) / mesh.tileWorld)));
        const int z1 =
            std::min(mesh.tilesZ - 1, static_cast<int>(std::floor((max.z - mesh.origin.z) / mesh.tileWorld)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                std::uint64_t& hash = hashes[static_cast<std::size_t>(z) * mesh.tilesX + x];
                HashBytes(hash, box.corners.data(), sizeof(box.corners));
                HashBytes(hash, &box.area, sizeof(box.area));
            }
        }
    }
    return hashes;
}

void NavWorld::BuildTile(Mesh& mesh, int tileX, int tileZ, const std::vector<NavBox>& boxes)
{
    // The old tile must go first, as Detour refuses a second tile at an occupied place. removeTile
    // frees its data, since it was added with DT_TILE_FREE_DATA.
    if (const dtTileRef old = mesh.nav->getTileRefAt(tileX, tileZ, 0); old != 0) {
        mesh.nav->removeTile(old, nullptr, nullptr);
    }
    const glm::vec3 tileMin = mesh.TileMin(tileX, tileZ);
    const glm::vec3 tileMax = mesh.TileMax(tileX, tileZ);
    std::vector<const NavBox*> near;
    for (const NavBox& box : boxes) {
        const glm::vec3 min = box.Min();
        const glm::vec3 max = box.Max();
        if (min.x <= tileMax.x + mesh.border && max.x >= tileMin.x - mesh.border && min.z <= tileMax.z + mesh.border &&
            max.z >= tileMin.z - mesh.border) {
            near.push_back(&box);
        }
    }
    NavTileBuilder::TileData tile;
    // No walkable ground and a failed step end alike here: the cell stays empty.
    if (!NavTileBuilder(mesh.settings, mesh.minY, mesh.maxY).Build(tileX, tileZ, tileMin, tileMax, near, tile) ||
        tile.data == nullptr) {
        return;
    }
    // The flag passes the data to the mesh only if the tile is accepted; after a failure it is
    // still ours to free.
    if (dtStatusFailed(mesh.nav->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(tile.data);
        log::Warn("[NavMesh] Tile {},{} could not be added to the mesh", tileX, tileZ);
    }
}

std::optional<glm::vec3> NavWorld::SamplePosition(const glm::vec3& point, float maxDistance) const
{
    // Written as a negated test so that a NaN distance is refused along with a negative one.
    if (!mesh_ || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    if (lastSample_.known && lastSample_.meshVersion == meshVersion_ && SameBits(lastSample_.point, point) &&
        SameBits(lastSample_.maxDistance, maxDistance)) {
        return lastSample_.answer;
    }
    // Detour searches a box, whose corners lie beyond maxDistance, so the straight distance is
    // tested after. With maxDistance 1, a hit offset by (0.8, 0.8, 0) is inside the box but 1.13
    // away and gives no answer.
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    std::optional<glm::vec3> answer;
    if (!dtStatusFailed(mesh_->query->findNearestPoly(&point.x, extents, &mesh_->filter, &ref, &nearest.x)) &&
        ref != 0 && !(glm::distance(nearest, point) > maxDistance)) {
        answer = nearest;
    }
    lastSample_ = {true, meshVersion_, point, maxDistance, answer};
    return answer;
}

NavMeshPath NavWorld::CalculatePath(const glm::vec3& from, const glm::vec3& to) const
{
    if (!mesh_) {
        return {};
    }
    if (lastPath_.known && lastPath_.meshVersion == meshVersion_ && SameBits(lastPath_.from, from) &&
        SameBits(lastPath_.to, to)) {
        return lastPath_.answer;
    }
    NavMeshPath path = FindPath(from, to);
    lastPath_.known = true;
    lastPath_.meshVersion = meshVersion_;
    lastPath_.from = from;
    lastPath_.to = to;
    lastPath_.answer = path;
    return path;
}

// Needs a mesh, which CalculatePath has checked. It snaps both ends to polygons, finds the
// corridor of polygons between them, then pulls it straight into corners.
NavMeshPath NavWorld::FindPath(const glm::vec3& from, const glm::vec3& to) const
{
    NavMeshPath path;
    dtNavMeshQuery& query = *mesh_->query;
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 start(0.0f);
    glm::vec3 end(0.0f);
    query.findNearestPoly(&from.x, kPointHalfExtents, &mesh_->filter, &startRef, &start.x);
    query.findNearestPoly(&to.x, kPointHalfExtents, &mesh_->filter, &endRef, &end.x);
    if (startRef == 0 || endRef == 0) {
        return path;
    }
    std::array<dtPolyRef, kMaxPathPolys> polys{};
    int polyCount = 0;
    const dtStatus status =
        query.findPath(startRef, endRef, &start.x, &end.x, &mesh_->filter, polys.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) {
        return path;
    }
    // The corridor ends elsewhere when the goal cannot be reached, or when it was cut off at
    // kMaxPathPolys polygons.
    const bool partial = polys[polyCount - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (polys[polyCount - 1] != endRef) {
        // The end moves onto the last polygon reached, since the straight path must stay within
        // the corridor.
        query.closestPointOnPoly(polys[polyCount - 1], &to.x, &end.x, nullptr);
    }
    std::array<float, kMaxPathPolys * 3> corners{};
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(&start.x, &end.x, polys.data(), polyCount, corners.data(), nullptr,
                                              nullptr, &cornerCount, kMaxPathPolys)) ||
        cornerCount == 0) {
        return path;
    }
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    }
    path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return path;
}

void NavWorld::ReplaceAgents()
{
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        agents_[i]->OnMeshChanged();
    }
}

void NavWorld::Step(float deltaSeconds)
{
    if (geometryChanged_ && mesh_) {
        Update();
    }
    // Also dropped without a mesh: Build collects the geometry itself, so an earlier mark has
    // nothing to add.
    geometryChanged_ = false;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        agents_[i]->Advance(deltaSeconds);
    }
}

}  // namespace eng::nav

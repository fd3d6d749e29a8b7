/*
 * Turns the boxes around one tile into packed Detour tile data. Build gathers the boxes that reach
 * the tile or its border, lists their faces as triangles tagged walkable or not, and rasterises
 * them into a height field. Recast narrows that through a compact field, regions, contours and
 * polygons to the mesh that Detour packs. Each stage reads the result of an earlier one, so their
 * order is fixed. Blocking boxes count twice: as solid triangles, and as outlines cut out of the
 * compact field.
 */
#include "engine/nav/NavTileBuilder.h"

#include "engine/core/Log.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace eng::nav {
namespace {

constexpr unsigned short kWalkFlag = 1;  // every walkable polygon; the query filters pass polygons with it
// Detour's own limit is also 6; dtCreateNavMeshData refuses a mesh with more.
constexpr int kVertsPerPoly = 6;

// Recast's objects must go back through their matching rcFree call, not delete. Held in unique_ptr
// with these deleters, they are released on every early return of Build.
struct HeightfieldDelete {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDelete {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDelete {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDelete {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDelete {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// The six faces of a box as corner quads (corner bits: 1 = +x, 2 = +y, 4 = +z), with the local axis each faces
// along (0..2) and its sign.
struct Face {
    std::array<int, 4> quad;
    int axis;
    float sign;
};
constexpr std::array<Face, 6> kFaces{{{{0, 4, 6, 2}, 0, -1.0f},
                                      {{1, 3, 7, 5}, 0, 1.0f},
                                      {{0, 1, 5, 4}, 1, -1.0f},
                                      {{2, 6, 7, 3}, 1, 1.0f},
                                      {{0, 2, 3, 1}, 2, -1.0f},
                                      {{4, 5, 7, 6}, 2, 1.0f}}};

// Height is left out on purpose: a tile spans the full height range. Boxes that merely touch the
// edge count as overlapping.
bool Overlaps(const NavBox& box, const glm::vec3& min, const glm::vec3& max)
{
    const glm::vec3 bmin = box.Min();
    const glm::vec3 bmax = box.Max();
    return bmin.x <= max.x && bmax.x >= min.x && bmin.z <= max.z && bmax.z >= min.z;
}

/// The convex outline of the box seen from above, counter-clockwise in x-z, as (x, y, z) triples.
std::vector<float> Footprint(const NavBox& box)
{
    std::array<glm::vec2, 8> points;
    for (int i = 0; i < 8; ++i) {
        points[i] = {box.corners[i].x, box.corners[i].z};
    }
    // The chains below need the points ordered by x, then z; the y of a vec2 here is the world's
    // z.
    std::sort(points.begin(), points.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::array<glm::vec2, 16> hull;
    int k = 0;
    for (int i = 0; i < 8; ++i) {  // lower chain
        // A cross product of 0 also drops the middle point, so duplicates and points along an edge
        // vanish. An upright box's 8 corners fall on 4 places and give 4 outline points; a flat
        // box seen edge-on gives only 2.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    for (int i = 6, lower = k + 1; i >= 0; --i) {  // upper chain
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    std::vector<float> verts;
    const float y = box.Min().y;
    for (int i = 0; i + 1 < k; ++i) {  // the last point repeats the first
        verts.insert(verts.end(), {hull[i].x, y, hull[i].y});
    }
    return verts;
}

}  // namespace

NavTileBuilder::NavTileBuilder(const NavBuildSettings& settings, float minY, float maxY)
    : settings_(settings), minY_(minY), maxY_(maxY)
{}

// Must match cfg.borderSize in Build, or boxes chosen by this width would not fill the border.
// With radius 0.5 and cells of 0.2: ceil(2.5) + 3 = 6 cells, 1.2 units.
float NavTileBuilder::BorderWorld() const
{
    const int walkableRadius = static_cast<int>(std::ceil(settings_.agentRadius / settings_.cellSize));
    return static_cast<float>(walkableRadius + 3) * settings_.cellSize;
}

// Returns true with `out` empty when the tile has no walkable ground, and false only when a stage
// failed, so a caller must look at the data as well as the result.
bool NavTileBuilder::Build(int tileX, int tileZ, const glm::vec3& tileMin, const glm::vec3& tileMax,
                           const std::vector<const NavBox*>& boxes, TileData& out) const
{
    out = {};
    const float cs = settings_.cellSize;
    const float ch = settings_.cellHeight;

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings_.maxSlope;
    // Rounding goes against the agent: height and radius up, climb down. With cells 0.3 high, a
    // height of 2.0 needs 7 cells and a step of 0.5 climbs only 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings_.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings_.stepHeight / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings_.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are in cells, so they shrink with the cell size: at 0.25, 64 cells cover 4
    // square units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.tileSize = settings_.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cs * 6.0f;
    cfg.detailSampleMaxError = ch;
    const float border = static_cast<float>(cfg.borderSize) * cs;
    // Heights snap up to the next cell: starting the field a hair over a whole number of cells below the lowest
    // ground puts that ground on the mesh at its true height rather than up to a cell above it.
    cfg.bmin[0] = tileMin.x - border;
    // With ch = 0.2 and ground at 0 the field starts at -0.3998; the ground lies 1.999 cells up,
    // snaps to 2 and ends at 0.0002.
    cfg.bmin[1] = minY_ - 2.0f * ch + 0.001f * ch;
    cfg.bmin[2] = tileMin.z - border;
    cfg.bmax[0] = tileMax.x + border;
    cfg.bmax[1] = maxY_;
    cfg.bmax[2] = tileMax.z + border;
    const glm::vec3 fieldMin(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]);
    const glm::vec3 fieldMax(cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]);

    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    std::vector<const NavBox*> blocking;
    const float walkableCos = std::cos(glm::radians(settings_.maxSlope));
    bool anyWalkable = false;
    for (const NavBox* box : boxes) {
        if (!Overlaps(*box, fieldMin, fieldMax)) {
            continue;
        }
        // Face corners count from 0 within a box, so each box's indices are shifted by the
        // vertices already listed: the second box starts at 8.
        const int base = static_cast<int>(verts.size() / 3);
        for (const glm::vec3& c : box->corners) {
            verts.insert(verts.end(), {c.x, c.y, c.z});
        }
        for (const Face& face : kFaces) {
            // Tests whichever face points up, not the local top: a box turned upside down is
            // walked on its local bottom. At a slope limit of 45 degrees the threshold is about
            // 0.707.
            const float upness = box->axes[face.axis].y * face.sign;
            const bool walkable = box->area == NavArea::Walkable && upness >= walkableCos;
            anyWalkable = anyWalkable || walkable;
            // Unwalkable faces are rasterised too, as they still take up space and limit headroom.
            const unsigned char area = walkable ? RC_WALKABLE_AREA : RC_NULL_AREA;
            tris.insert(tris.end(), {base + face.quad[0], base + face.quad[1], base + face.quad[2]});
            tris.insert(tris.end(), {base + face.quad[0], base + face.quad[2], base + face.quad[3]});
            areas.insert(areas.end(), {area, area});
        }
        if (box->area == NavArea::NotWalkable) {
            blocking.push_back(box);
        }
    }
    if (!anyWalkable) {
        return true;
    }

    rcContext context(false);
    std::unique_ptr<rcHeightfield, HeightfieldDelete> solid(rcAllocHeightfield());
    // `out` is still empty whenever this runs, or is emptied just before.
    auto fail = [&](const char* step) {
        log::Warn("[NavMesh] Tile {},{} was not built: {} failed", tileX, tileZ, step);
        return false;
    };
    if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch)) {
        return fail("the height field");
    }
    if (!rcRasterizeTriangles(&context, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb)) {
        return fail("rasterising");
    }
    // This filter can turn spans walkable again, so it runs before the two that reject ledges and
    // low headroom.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDelete> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        return fail("compacting");
    }
    solid.reset();
    // Ground under and around what agents must keep off: cut before eroding, so the cut widens by the radius.
    // A cell of slack on top, as heights snap up to the next cell.
    for (const NavBox* box : blocking) {
        // The triangles alone are not enough: a blocker no higher than a step can merge into the
        // ground as walkable while rasterising. The range starts a step below the box, so ground
        // under one hovering slightly is cut as well.
        const std::vector<float> outline = Footprint(*box);
        if (outline.size() >= 9) {
            rcMarkConvexPolyArea(&context, outline.data(), static_cast<int>(outline.size() / 3),
                                 box->Min().y - settings_.stepHeight, box->Max().y + ch, RC_NULL_AREA, *compact);
        }
    }
    // Erosion also eats inward from the field's outer edge; the border is wider than the radius,
    // so this stays outside the tile.
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact)) {
        return fail("eroding");
    }
    // Regions grow from the distance field, so it comes first. Border cells are kept out of the
    // polygons.
    if (!rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return fail("building regions");
    }
    std::unique_ptr<rcContourSet, ContoursDelete> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return fail("tracing contours");
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDelete> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *mesh)) {
        return fail("building polygons");
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDelete> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&context, *mesh, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        return fail("building the detail mesh");
    }
    if (mesh->npolys == 0) {
        return true;
    }
    // Recast leaves the flags at 0, which a filter asking for kWalkFlag would reject.
    for (int i = 0; i < mesh->npolys; ++i) {
        mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike their namesakes in cfg, which count cells.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.stepHeight;
    params.tileX = tileX;
    params.tileY = tileZ;
    params.tileLayer = 0;
    // The mesh's bounds exclude the border, unlike cfg's; the packed vertices are relative to
    // them.
    std::copy(mesh->bmin, mesh->bmin + 3, params.bmin);
    std::copy(mesh->bmax, mesh->bmax + 3, params.bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        out = {};
        return fail("packing the tile");
    }
    return true;
}

}  // namespace eng::nav

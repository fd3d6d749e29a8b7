/*
 * Checks the navigation mesh itself, without walking: snapping points onto it, finding paths,
 * rebuilding it after changes and dropping it. The fixture's surface builds or updates the mesh,
 * and NavWorld answers the queries and tells how many tiles the last update redid. Changes reach
 * the mesh either through an explicit UpdateNavMesh or, when an obstacle is switched, by running a
 * frame. The number of corners tells the cases apart: two for a straight path, more for one that
 * turns.
 */
#include "tests/engine/nav/NavFixture.h"

#include <gmock/gmock.h>

namespace eng::nav::test {
namespace {

using NavWorldTest = NavFixture;

/// True when a walk along the corners never passes through the rock.
bool SkirtsTheRock(const NavMeshPath& path)
{
    // Goes over the legs between neighbouring corners; a path with fewer than two corners has none
    // and gives true.
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        // Takes 21 points on each leg, ends included. Even a 12-unit leg is then checked every 0.6
        // units, well below the 4.8 width of the area tested.
        for (int s = 0; s <= 20; ++s) {
            const glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], static_cast<float>(s) / 20.0f);
            if (std::abs(p.x) < 2.4f && std::abs(p.z) < 2.4f) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(NavWorldTest, SamplePositionSnapsAPointAboveTheGroundOntoItWithinTheDistance)
{
    ASSERT_TRUE(surface->BuildNavMesh());

    const std::optional<glm::vec3> hit = World().SamplePosition({3.0f, 0.8f, 5.0f}, 2.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->x, 3.0f, 1e-3f);
    EXPECT_NEAR(hit->y, 0.0f, 0.02f);  // on the ground's true height, not a voxel above it
    EXPECT_NEAR(hit->z, 5.0f, 1e-3f);

    EXPECT_FALSE(World().SamplePosition({3.0f, 5.0f, 5.0f}, 2.0f).has_value()) << "too far above";
    // The mesh begins about 2.5 from the centre, rock half-size 2 plus radius 0.5, so a reach of 2
    // finds nothing and the reach of 3 below finds the edge.
    EXPECT_FALSE(World().SamplePosition({0.0f, 0.0f, 0.0f}, 2.0f).has_value()) << "the rock's middle is cut out";
    const std::optional<glm::vec3> edge = World().SamplePosition({0.0f, 0.0f, 0.0f}, 3.0f);
    ASSERT_TRUE(edge.has_value());
    EXPECT_NEAR(glm::length(glm::vec2(edge->x, edge->z)), 2.5f, 0.25f) << "rock half-size plus agent radius";
}

TEST_F(NavWorldTest, APathAcrossTheRockTurnsAroundIt)
{
    ASSERT_TRUE(surface->BuildNavMesh());

    const NavMeshPath path = World().CalculatePath({-6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f});

    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    // Start, end and at least one turn between them.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(glm::distance(path.corners.front(), glm::vec3(-6, 0, 0)), 0.0f, 0.02f);
    EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec3(6, 0, 0)), 0.0f, 0.02f);
    EXPECT_TRUE(SkirtsTheRock(path));
    // Straight through would be 12 and round the corners is about 13.6, so the bounds shut out
    // both a path through the rock and a long detour.
    EXPECT_GT(path.Length(), 12.5f);
    EXPECT_LT(path.Length(), 16.0f);
}

TEST_F(NavWorldTest, AnUpdateAfterTheRockIsRemovedRedoesOnlyNearbyTilesAndGivesAStraightPath)
{
    ASSERT_TRUE(surface->BuildNavMesh());
    const int tiles = World().TileCount();
    // Needs enough tiles for some to lie away from the rock, or redoing only a part could not be
    // told from redoing all.
    ASSERT_GT(tiles, 4);

    engine.Destroy(*obstacle);
    // Called with no frame in between, so the update has to notice the destroyed obstacle by
    // itself.
    ASSERT_TRUE(surface->UpdateNavMesh());

    EXPECT_GT(World().LastRebuiltTileCount(), 0);
    EXPECT_LT(World().LastRebuiltTileCount(), tiles);
    const NavMeshPath path = World().CalculatePath({-6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_EQ(path.corners.size(), 2u);
    // An update with nothing to do still counts as a success.
    EXPECT_TRUE(surface->UpdateNavMesh());
    EXPECT_EQ(World().LastRebuiltTileCount(), 0) << "nothing changed since";
}

TEST_F(NavWorldTest, SwitchingTheObstacleOffAndOnRecutsTheMeshBeforeTheNextMove)
{
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshObstacle* rock = obstacle->GetComponent<NavMeshObstacle>();

    rock->SetEnabled(false);
    // The frame does the recut; the test does not call UpdateNavMesh.
    RunFrames(1);
    EXPECT_EQ(World().CalculatePath({-6, 0, 0}, {6, 0, 0}).corners.size(), 2u);

    rock->SetEnabled(true);
    RunFrames(1);
    EXPECT_TRUE(SkirtsTheRock(World().CalculatePath({-6, 0, 0}, {6, 0, 0})));
}

TEST_F(NavWorldTest, GroundAddedBeyondTheMeshIsTakenInByAnUpdate)
{
    ASSERT_TRUE(surface->BuildNavMesh());
    GameObject& annex = Create("Annex");
    // Centred at 20 and 20 wide, the annex reaches from x 10 to 30 and touches the ground's edge
    // at 10, so a path can cross from one to the other.
    annex.GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    annex.AddComponent<NavMeshSource>().size = {20.0f, 0.0f, 20.0f};
    // A new source does not change the mesh until an update is asked for.
    EXPECT_FALSE(World().SamplePosition({25.0f, 0.0f, 0.0f}, 0.5f).has_value());

    ASSERT_TRUE(surface->UpdateNavMesh());

    EXPECT_TRUE(World().SamplePosition({25.0f, 0.0f, 0.0f}, 0.5f).has_value());
    EXPECT_EQ(World().CalculatePath({-6, 0, 5}, {25, 0, 5}).status, NavMeshPathStatus::Complete);
}

TEST_F(NavWorldTest, PointsOffTheMeshGiveNoPathAndNoMeshGivesNothing)
{
    EXPECT_FALSE(World().SamplePosition({0, 0, 5}, 2.0f).has_value()) << "before any build";
    EXPECT_FALSE(World().CalculatePath({-6, 0, 0}, {6, 0, 0}).Found());
    ASSERT_TRUE(surface->BuildNavMesh());

    // An unreachable end and an unreachable start are both refused, with no path to the nearest
    // edge instead.
    EXPECT_EQ(World().CalculatePath({-6, 0, 0}, {60, 0, 60}).status, NavMeshPathStatus::Invalid);
    EXPECT_EQ(World().CalculatePath({60, 0, 60}, {6, 0, 0}).status, NavMeshPathStatus::Invalid);
}

TEST_F(NavWorldTest, AnUnusableBuildKeepsTheMeshThatWas)
{
    ASSERT_TRUE(surface->BuildNavMesh());
    ExpectErrors();

    surface->settings.cellSize = 0.0f;
    EXPECT_FALSE(surface->BuildNavMesh());
    // Puts the settings right again so that the second build can fail only for want of ground.
    surface->settings = {};
    surface->settings.tileSize = 32;
    for (NavMeshSource* source : engine.FindObjectsOfType<NavMeshSource>()) {
        source->SetEnabled(false);
    }
    EXPECT_FALSE(surface->BuildNavMesh());

    // Still answered from the first mesh, since neither failed build replaced it.
    EXPECT_TRUE(World().SamplePosition({0, 0, 5}, 1.0f).has_value());
    EXPECT_TRUE(logs->Contains("[NavMesh] Not built"));
}

TEST_F(NavWorldTest, NotWalkableGroundIsCutOutLikeAnObstacle)
{
    GameObject& pond = Create("Pond");
    // The pond covers 4.5 to 7.5 on both axes and the agent radius widens that to 2 from its
    // centre, so a reach of 1.5 finds no mesh. The second point, 4 away from the centre, is
    // walkable.
    pond.GetTransform().SetPosition({6.0f, 0.0f, 6.0f});
    NavMeshSource& water = pond.AddComponent<NavMeshSource>();
    water.size = {3.0f, 0.0f, 3.0f};
    water.area = NavArea::NotWalkable;
    ASSERT_TRUE(surface->BuildNavMesh());

    EXPECT_FALSE(World().SamplePosition({6.0f, 0.0f, 6.0f}, 1.5f).has_value());
    EXPECT_TRUE(World().SamplePosition({6.0f, 0.0f, 2.0f}, 0.5f).has_value());
}

TEST_F(NavWorldTest, TheMeshGoesWithTheSurfaceThatBuiltIt)
{
    ASSERT_TRUE(surface->BuildNavMesh());
    GameObject& other = Create("OtherSurface");
    // This surface never built a mesh, so destroying it must not take away the one in use.
    other.AddComponent<NavMeshSurface>();
    GameObject& walker = Create("Walker");
    walker.GetTransform().SetPosition({-6.0f, 0.0f, 5.0f});
    NavMeshAgent& agent = walker.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 5.0f}));

    engine.Destroy(other);
    EXPECT_TRUE(World().HasMesh()) << "not the builder";
    engine.Destroy(surface->GetGameObject());

    // Checked before a frame has run: the mesh goes as soon as its builder is destroyed, and the
    // agent loses its place and path with it.
    EXPECT_FALSE(World().HasMesh());
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    // The agent outlives the mesh, and its frames must run without one.
    RunFrames(5);
    EXPECT_FALSE(agent.SetDestination({6.0f, 0.0f, 5.0f}));
}

}  // namespace
}  // namespace eng::nav::test

/*
 * Walks agents over the fixture's ground and rock and checks where they go, when they stop and
 * what makes them refuse. The usual order is to build the mesh, make an agent, set a destination
 * and run frames until the path is gone. Several tests then disturb the walk by moving the object,
 * switching the agent or the rock, or freezing time, and check that the agent carries on
 * correctly. The mesh is usually built first because an agent without one refuses destinations.
 */
#include "tests/engine/nav/NavFixture.h"

#include <gmock/gmock.h>

namespace eng::nav::test {
namespace {

class NavMeshAgentTest : public NavFixture {
protected:
    /// Runs frames until the agent has no path or `seconds` of game time passed; false when it never arrived.
    /// Fails the test if the agent ever stands inside the rock.
    bool WalkUntilArrived(NavMeshAgent& agent, double seconds)
    {
        // The limit is in game time, so the time scale has to be above zero for it to run out.
        const double end = engine.GetTime().GameTime() + seconds;
        while (engine.GetTime().GameTime() < end) {
            RunFrames(1);
            EXPECT_FALSE(InsideRock(agent.GetTransform().Position())) << "walked through the rock";
            // Having no path is all that is checked here, and a path can also be dropped for other
            // reasons, so callers that care compare the position afterwards.
            if (!agent.HasPath()) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(NavMeshAgentTest, WalksAroundTheRockToTheFarSideAndStandsStillThere)
{
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.IsOnNavMesh());

    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_FALSE(agent.PathPending());
    // The straight line is 12 long and blocked. Going round by corners 2.5 from the centre takes
    // about 4.3 + 5 + 4.3 = 13.6, so 12.5 separates the two.
    EXPECT_GT(agent.RemainingDistance(), 12.5f) << "measured along the way round";
    RunFrames(30);
    EXPECT_NEAR(glm::length(agent.Velocity()), agent.speed, 0.05f) << "up to speed after half a second";

    ASSERT_TRUE(WalkUntilArrived(agent, 10.0));

    const glm::vec3 position = agent.GetTransform().Position();
    EXPECT_NEAR(glm::distance(position, glm::vec3(6.0f, 0.0f, 0.0f)), 0.0f, 0.01f);
    EXPECT_NEAR(agent.RemainingDistance(), 0.0f, 0.01f);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    RunFrames(10);
    EXPECT_EQ(agent.GetTransform().Position(), position) << "stays put once there";
}

TEST_F(NavMeshAgentTest, StopsWithinTheStoppingDistance)
{
    ASSERT_TRUE(surface->BuildNavMesh());
    // At z 5 the way is clear of the rock, so the path is straight and the distance left equals
    // the plain distance to the target.
    NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, 5.0f});
    agent.stoppingDistance = 1.0f;

    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 5.0f}));
    ASSERT_TRUE(WalkUntilArrived(agent, 10.0));

    const float left = glm::distance(agent.GetTransform().Position(), glm::vec3(6.0f, 0.0f, 5.0f));
    EXPECT_LE(left, 1.0f + 1e-3f);
    // The lower bound shows that the agent stops soon after coming within 1.0 and does not walk on
    // toward the target.
    EXPECT_GT(left, 0.8f);
    EXPECT_NEAR(agent.RemainingDistance(), left, 0.01f);
}

TEST_F(NavMeshAgentTest, ADestinationOffTheMeshIsRefusedAndTheAgentStays)
{
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, 0.0f});

    // The ground ends at 10 on each side, so this point is far outside it.
    EXPECT_FALSE(agent.SetDestination({60.0f, 0.0f, 60.0f}));
    EXPECT_FALSE(agent.SetDestination({6.0f, 9.0f, 0.0f})) << "high above the ground";
    // Frames are run to show that a refused request does not set the agent moving later.
    RunFrames(30);

    EXPECT_FALSE(agent.HasPath());
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), glm::vec3(-6.0f, 0.0f, 0.0f)), 1e-3f);
}

TEST_F(NavMeshAgentTest, ADestinationJustOffTheMeshIsWalkedToItsNearestPoint)
{
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, 0.0f});

    ASSERT_TRUE(agent.SetDestination({-1.0f, 0.0f, 0.0f}));  // 1.5 inside the cut around the rock
    ASSERT_TRUE(WalkUntilArrived(agent, 10.0));

    // The nearest mesh edge lies at rock half-size 2 plus radius 0.5, so x is about -2.5; the
    // tolerance allows for the edge being cut in cells.
    EXPECT_NEAR(agent.GetTransform().Position().x, -2.5f, 0.25f);
}

TEST_F(NavMeshAgentTest, AnAgentOffTheMeshCannotBeSentButIsPlacedWhenAMeshAppearsUnderIt)
{
    NavMeshAgent& early = MakeAgent({-6.0f, 0.0f, 0.0f});  // before any mesh
    // Placed far beyond the ground, so building the mesh does not help this one.
    NavMeshAgent& stray = MakeAgent({50.0f, 0.0f, 50.0f});
    EXPECT_FALSE(early.IsOnNavMesh());
    EXPECT_FALSE(early.SetDestination({6.0f, 0.0f, 0.0f}));

    ASSERT_TRUE(surface->BuildNavMesh());

    // No frame has run since the build, so the build itself places agents that stand on the new
    // mesh.
    EXPECT_TRUE(early.IsOnNavMesh());
    EXPECT_TRUE(early.SetDestination({6.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(stray.IsOnNavMesh());
    EXPECT_FALSE(stray.SetDestination({6.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(stray.Warp({-6.0f, 0.0f, 3.0f})) << "a warp onto the mesh works from anywhere";
    EXPECT_TRUE(stray.IsOnNavMesh());
}

TEST_F(NavMeshAgentTest, StoppedHoldsStillWithZeroVelocityAndResumesItsPath)
{
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, 5.0f});
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 5.0f}));
    RunFrames(20);

    agent.isStopped = true;
    // One frame lets the stop take effect before the position is noted.
    RunFrames(1);
    const glm::vec3 held = agent.GetTransform().Position();
    RunFrames(20);
    EXPECT_EQ(agent.GetTransform().Position(), held);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    // Stopping keeps the path, so the walk below resumes without a new destination.
    EXPECT_TRUE(agent.HasPath());

    agent.isStopped = false;
    EXPECT_TRUE(WalkUntilArrived(agent, 10.0));
}

TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndDropsThePathAndMovesOffTheMeshAreRefused)
{
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 0.0f}));

    // The point is 0.3 above the ground and the warp puts the agent down on the mesh, at y 0.
    ASSERT_TRUE(agent.Warp({4.0f, 0.3f, -7.0f}));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), glm::vec3(4.0f, 0.0f, -7.0f)), 0.0f, 0.02f);

    EXPECT_FALSE(agent.Warp({60.0f, 0.0f, 60.0f}));
    // A refused warp leaves the agent where it was.
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), glm::vec3(4.0f, 0.0f, -7.0f)), 0.0f, 0.02f);
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(NavMeshAgentTest, SwitchedOffItRefusesAndSwitchedOnItStartsWhereTheObjectWasPut)
{
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 0.0f}));

    agent.SetEnabled(false);  // seated on a ride: the object is moved by hand
    EXPECT_FALSE(agent.SetDestination({6.0f, 0.0f, 0.0f}));
    // This point is above the rock and off the mesh. Staying there exactly shows that a disabled
    // agent does not write to the transform.
    agent.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    RunFrames(5);
    EXPECT_EQ(agent.GetTransform().Position(), glm::vec3(0.0f, 3.0f, 0.0f));

    agent.GetTransform().SetPosition({5.0f, 0.0f, 8.0f});  // put at the ride's exit
    // Enabling takes the object's current position as the start. The earlier path is gone, so a
    // destination has to be set again.
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, -8.0f}));
    EXPECT_TRUE(WalkUntilArrived(agent, 10.0));
}

TEST_F(NavMeshAgentTest, MovedByOthersWhileWalkingItCarriesOnFromThere)
{
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, 5.0f});
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 5.0f}));
    RunFrames(10);

    agent.GetTransform().SetPosition({-6.0f, 0.0f, -5.0f});
    RunFrames(1);
    // The small distance shows that the agent accepts the new place instead of jumping back to its
    // old route; the destination itself is kept.
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), glm::vec3(-6.0f, 0.0f, -5.0f)), 0.2f);

    ASSERT_TRUE(WalkUntilArrived(agent, 10.0));
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), glm::vec3(6.0f, 0.0f, 5.0f)), 0.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, AStandingAgentPutsBackNudgesTooSmallToCountAsMovesOfItsOwnObjectOrOfItsParent)
{
    ASSERT_TRUE(surface->BuildNavMesh());
    struct Nudge {
        const char* what;
        // Gets both transforms so that a case can move the agent directly or through its parent.
        void (*apply)(Transform& agent, Transform& holder);
    };
    // Each case shifts the agent by less than a ten-thousandth of a unit: 5e-5 directly, 5e-5 from
    // the parent's 3e-5 and 4e-5, and about 7.8e-5 from a turn of 1e-5 at a distance of 7.8.
    const Nudge nudges[] = {
        {"its own position", [](Transform& agent, Transform&) { agent.SetLocalPosition(agent.LocalPosition() + glm::vec3(5e-5f, 0, 0)); }},
        {"its parent's position", [](Transform&, Transform& holder) { holder.SetPosition({3e-5f, 0.0f, 4e-5f}); }},
        {"its parent's turn", [](Transform&, Transform& holder) { holder.SetRotation(glm::angleAxis(1e-5f, glm::vec3(0, 1, 0))); }},
    };
    for (const Nudge& nudge : nudges) {
        GameObject& holder = Create("Holder");
        NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, 5.0f});
        agent.GetTransform().SetParent(&holder.GetTransform());
        // Lets the agent settle under its new parent before its standing position is noted.
        RunFrames(3);
        const glm::vec3 standing = agent.GetTransform().Position();

        nudge.apply(agent.GetTransform(), holder.GetTransform());
        // Makes sure the nudge really moved the object; if rounding had swallowed it, the check
        // below would pass without proving a thing.
        ASSERT_GT(glm::distance(agent.GetTransform().Position(), standing), 1e-5f) << nudge.what;
        RunFrames(1);
        EXPECT_LT(glm::distance(agent.GetTransform().Position(), standing), 1e-6f) << nudge.what << ": put back";
        // Each case gets a new holder and agent, so the old pair is taken away first.
        engine.Destroy(holder);
        RunFrames(1);
    }
}

TEST_F(NavMeshAgentTest, AnObstacleSwitchedOnMidWalkIsWalkedAround)
{
    // The mesh is built without the rock, so the first path runs straight through where it will
    // be.
    obstacle->SetActive(false);
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 0.0f}));
    RunFrames(10);

    // No update is asked for here: running frames has to be enough to recut the mesh and lead the
    // agent round.
    obstacle->SetActive(true);
    EXPECT_TRUE(WalkUntilArrived(agent, 10.0));
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), glm::vec3(6.0f, 0.0f, 0.0f)), 0.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, TheSameDestinationAskedEveryFrameIsWalkedAndFollowsTheMeshWhenItChanges)
{
    // Walkers ask for their destination every frame, before and after they get there.
    obstacle->SetActive(false);
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, 0.0f});
    const glm::vec3 target(0.0f, 0.0f, 0.0f);
    // Four seconds at 60 frames each, long enough to arrive and go on asking. The request must
    // still succeed while the agent stands on the target.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        ASSERT_TRUE(agent.SetDestination(target));
        RunFrames(1);
    }
    // Asking again for a place already reached must not leave a path behind.
    EXPECT_FALSE(agent.HasPath());
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), target), 0.01f);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));

    // The rock comes back over the spot: the same destination now ends at the mesh's edge around it.
    obstacle->SetActive(true);
    for (int frame = 0; frame < 60 * 3; ++frame) {
        ASSERT_TRUE(agent.SetDestination(target));
        RunFrames(1);
        // The agent stands where the rock appears, so it has to be brought onto the remaining mesh
        // without a frame off it.
        ASSERT_TRUE(agent.IsOnNavMesh());
    }
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(InsideRock(agent.GetTransform().Position())) << "pushed out to the mesh point nearest the spot";
    // The target asked for is the rock's centre, so Destination() gives the mesh point actually
    // headed for.
    EXPECT_FALSE(InsideRock(agent.Destination()));

    // Moved by someone else, it walks back when asked again.
    agent.GetTransform().SetPosition({-6.0f, 0.0f, 5.0f});
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_GT(agent.RemainingDistance(), 4.0f);
}

TEST_F(NavMeshAgentTest, TheSameDestinationAskedEveryFrameWhileWalkingStillFollowsMovesAndMeshChanges)
{
    // The path is kept while the destination stays; a move by someone else or a changed mesh must still be walked.
    obstacle->SetActive(false);
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent& agent = MakeAgent({-6.0f, 0.0f, 0.0f});
    const glm::vec3 target(6.0f, 0.0f, 0.0f);
    // An ASSERT in here leaves only the lambda; the test itself goes on with the next statement.
    const auto askAndRun = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            ASSERT_TRUE(agent.SetDestination(target));
            RunFrames(1);
        }
    };
    askAndRun(10);
    ASSERT_TRUE(agent.HasPath());
    // With the rock off the path is a straight line, so both distances must agree.
    EXPECT_NEAR(agent.RemainingDistance(), glm::distance(agent.GetTransform().Position(), target), 0.01f);

    agent.GetTransform().SetPosition({-6.0f, 0.0f, 5.0f});  // put elsewhere by a state
    askAndRun(1);
    EXPECT_LT(glm::distance(agent.GetTransform().Position(), glm::vec3(-6.0f, 0.0f, 5.0f)), 0.2f);
    EXPECT_NEAR(agent.RemainingDistance(), glm::distance(agent.GetTransform().Position(), target), 0.05f)
        << "walks on from where it was put, straight to the end";

    obstacle->SetActive(true);  // the rock comes back in the way
    // Ends on arrival or after ten seconds; the check after the loop tells which.
    for (int frame = 0; frame < 60 * 10 && agent.HasPath(); ++frame) {
        askAndRun(1);
        ASSERT_FALSE(InsideRock(agent.GetTransform().Position())) << "walked through the rock";
    }
    EXPECT_FALSE(agent.HasPath());
    EXPECT_NEAR(glm::distance(agent.GetTransform().Position(), target), 0.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, TurnsTowardItsMotionOnlyWhenAskedAndHoldsWhileTheGameIsFrozen)
{
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent& turning = MakeAgent({-6.0f, 0.0f, 5.0f});
    NavMeshAgent& fixed = MakeAgent({-6.0f, 0.0f, -5.0f});
    // This agent still walks but must keep its first facing, which is +z, while it moves along +x.
    fixed.updateRotation = false;
    ASSERT_TRUE(turning.SetDestination({6.0f, 0.0f, 5.0f}));
    ASSERT_TRUE(fixed.SetDestination({6.0f, 0.0f, -5.0f}));
    RunFrames(60);

    // A dot product above 0.99 means facing within about 8 degrees of the direction of travel.
    EXPECT_GT(glm::dot(turning.GetTransform().Forward(), glm::vec3(1, 0, 0)), 0.99f);
    EXPECT_GT(glm::dot(fixed.GetTransform().Forward(), glm::vec3(0, 0, 1)), 0.9999f);

    // At a time scale of zero frames still run but game time stands, so the agent must not move
    // although it has a path.
    ASSERT_TRUE(engine.GetTime().SetTimeScale(0.0f));
    const glm::vec3 held = turning.GetTransform().Position();
    RunFrames(10);
    EXPECT_EQ(turning.GetTransform().Position(), held);
}

}  // namespace
}  // namespace eng::nav::test

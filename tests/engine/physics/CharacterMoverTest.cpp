/*
 * Drives a CharacterMover through real physics steps against a floor, a wall, ramps, tile seams
 * and a trigger, and checks both where it ends up and what it reports. The fixture builds a floor
 * whose top is at y = 0 and a player whose StepWalker makes one Move per fixed step. Most tests
 * steer by writing walker->input and then running frames, and read the result from the mover. One
 * fixed step runs per frame, so frame counts here are step counts.
 */
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Engine.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace eng::physics_test {
namespace {

/// Walks the mover each physics step the way the game's walker does: level input times speed, a downward push
/// while grounded, and gravity added by the caller.
class StepWalker : public Component {
public:
    CharacterMover* mover = nullptr;
    glm::vec3 input{0.0f};  ///< x and z, -1..1
    float speed = 6.0f;
    float vertical = 0.0f;

protected:
    void OnFixedUpdate() override
    {
        const float dt = GetEngine().GetTime().DeltaTime();
        if (mover->IsGrounded()) {
            // Set afresh on each grounded step, so fall speed cannot build up while standing. At
            // speed 6 this gives -4.5, and gravity for one step of 1/60 s makes it about -4.83.
            vertical = -0.75f * speed;
        }
        vertical -= 20.0f * dt;
        mover->Move((glm::vec3(input.x, 0.0f, input.z) * speed + glm::vec3(0.0f, vertical, 0.0f)) * dt);
    }
};

class CharacterMoverTest : public PhysicsFixture {
protected:
    CharacterMoverTest()
    {
        AddBox("Floor", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(60.0f, 1.0f, 60.0f));
        GameObject& player = Create("Player");
        // Starts 0.3 above the floor, so the player has to fall first: about ten steps at this
        // gravity. That is why the tests run frames before they rely on the ground.
        player.GetTransform().SetPosition(glm::vec3(0.0f, 0.3f, 0.0f));
        mover = &player.AddComponent<CharacterMover>();
        mover->center = glm::vec3(0.0f, 1.0f, 0.0f);  // pivot at the feet
        walker = &player.AddComponent<StepWalker>();
        // The walker uses this pointer unchecked in its fixed update, so it must be set before the
        // first frame runs.
        walker->mover = mover;
    }
    glm::vec3 Feet() const { return mover->GetTransform().Position(); }

    CharacterMover* mover = nullptr;
    StepWalker* walker = nullptr;
};

TEST_F(CharacterMoverTest, ReportsExactlyZeroVelocityAtRestAfterAWalk)
{
    RunFrames(30);  // lands
    ASSERT_TRUE(mover->IsGrounded());
    // The mover rests one skin width above the floor, not on it.
    EXPECT_NEAR(Feet().y, mover->skinWidth, 1e-3f);

    walker->input = glm::vec3(1.0f, 0.0f, 0.6f);
    RunFrames(40);
    // The input is not normalized: its length is about 1.17, so the speed is close to 7.
    EXPECT_GT(glm::length(mover->Velocity()), 5.0f);
    EXPECT_EQ(mover->Velocity().y, 0.0f);  // level ground: no bobbing

    walker->input = glm::vec3(0.0f);
    // This step carries the zero input. From here on the comparisons are exact, so even the
    // smallest jitter fails.
    RunFrames(1);
    const glm::vec3 restingAt = Feet();
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        ASSERT_EQ(mover->Velocity(), glm::vec3(0.0f)) << "frame " << frame;
        ASSERT_TRUE(mover->IsGrounded());
        ASSERT_EQ(Feet(), restingAt);
    }
}

TEST_F(CharacterMoverTest, SlidesAlongAWall)
{
    BoxCollider& wall = AddBox("Wall", glm::vec3(3.0f, 2.0f, 0.0f), glm::vec3(1.0f, 4.0f, 40.0f));
    RunFrames(10);
    walker->input = glm::vec3(0.7071f, 0.0f, 0.7071f);
    RunFrames(60);  // one second: 4.2 m along each axis unhindered

    // The wall is 1 thick around x = 3, so its near face is at 2.5; the capsule's axis stops a
    // radius and a skin width short of it.
    const float limit = 2.5f - mover->radius - mover->skinWidth;
    EXPECT_LE(Feet().x, limit + 1e-3f);
    EXPECT_GT(Feet().x, limit - 0.05f);
    // Being blocked along x must not cost any of the motion along z, which is 6 * 0.7071 = 4.24 in
    // one second.
    EXPECT_NEAR(Feet().z, 6.0f * 0.7071f, 0.15f);
    EXPECT_TRUE(HasFlag(mover->Flags(), CollisionFlags::Sides));
    EXPECT_TRUE(mover->IsGrounded());
    bool wallHit = false;
    for (const MoverHit& hit : mover->Hits()) {
        wallHit = wallHit || hit.collider == &wall;
    }
    EXPECT_TRUE(wallHit);
    // The input still pushes into the wall, so this shows that Velocity() gives the motion
    // achieved, not the motion asked for.
    EXPECT_NEAR(mover->Velocity().x, 0.0f, 1e-3f);
}

TEST_F(CharacterMoverTest, ClimbsRampsUpToTheSlopeLimitAndNoSteeper)
{
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case row : {Case{30.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(row.degrees);
        // A plank rising along +X whose top starts at floor level at x = 2.
        const glm::quat tilt = glm::angleAxis(glm::radians(row.degrees), glm::vec3(0, 0, 1));
        const glm::vec3 lowerTopEdge = tilt * glm::vec3(-5.0f, 0.1f, 0.0f);
        // Subtracting the rotated edge offset puts that edge at (2, 0) for any tilt. At 30 degrees
        // the offset is about (-4.38, -2.41), so the centre goes to (6.38, 2.41).
        BoxCollider& ramp = AddBox("Ramp", glm::vec3(2.0f, 0.0f, 0.0f) - lowerTopEdge, glm::vec3(10.0f, 0.2f, 4.0f));
        ramp.GetTransform().SetRotation(tilt);
        mover->GetTransform().SetPosition(glm::vec3(0.0f, 0.3f, 0.0f));
        // The second row begins where the first left the player, so the mover is put back and
        // synced before another step runs.
        mover->SyncTransform();
        walker->input = glm::vec3(0.0f);
        RunFrames(20);

        walker->input = glm::vec3(1.0f, 0.0f, 0.0f);
        RunFrames(60);
        if (row.climbs) {
            // On the 30 degree ramp a height of 1 is reached about 1.73 past its foot.
            EXPECT_GT(Feet().y, 1.0f);
            EXPECT_GT(Feet().x, 3.5f);
        } else {
            EXPECT_LT(Feet().y, 0.3f);
            EXPECT_LT(Feet().x, 2.0f);
        }
        // Both ramps share the same foot, so the first has to go before the next is built.
        engine.Destroy(ramp.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(CharacterMoverTest, WalksAcrossTileSeamsWithoutCatchingOrBobbing)
{
    for (int i = 0; i < 6; ++i) {
        // The tile tops lie at y = 0, flush with the floor, and the tiles cover x = 0 to 24. The
        // walk crosses the seams at 4, 8, 12 and 16.
        AddBox("Tile", glm::vec3(2.0f + 4.0f * static_cast<float>(i), -0.25f, 0.0f), glm::vec3(4.0f, 0.5f, 4.0f));
    }
    RunFrames(20);
    const float height = Feet().y;
    walker->input = glm::vec3(1.0f, 0.0f, 0.0f);
    for (int frame = 0; frame < 180; ++frame) {
        RunFrames(1);
        ASSERT_FALSE(HasFlag(mover->Flags(), CollisionFlags::Sides)) << "frame " << frame;
        ASSERT_EQ(Feet().y, height) << "frame " << frame;
    }
    // 180 steps of 6 / 60 = 0.1 each; any catch on a seam would leave the player short.
    EXPECT_NEAR(Feet().x, 18.0f, 0.01f);
}

TEST_F(CharacterMoverTest, StandingStillInATriggerGetsStaysWithZeroVelocity)
{
    BoxCollider& area = AddBox("PayArea", glm::vec3(3.0f, 0.5f, 0.0f), glm::vec3(2.0f, 1.0f, 2.0f), true);
    Probe(area.GetGameObject(), "area");
    RunFrames(10);
    walker->input = glm::vec3(1.0f, 0.0f, 0.0f);
    while (Feet().x < 3.0f) {
        RunFrames(1);
    }
    walker->input = glm::vec3(0.0f);
    // Lets the stop take effect before the recorder is cleared, so that the five steps counted
    // below are all spent at rest.
    RunFrames(2);
    recorder.Clear();
    RunFrames(5);
    EXPECT_EQ(recorder.Count("area.Stay(Player)"), 5u);
    EXPECT_EQ(mover->Velocity(), glm::vec3(0.0f));
}

TEST_F(CharacterMoverTest, ASwitchedOffMoverDoesNotMove)
{
    RunFrames(10);
    const glm::vec3 before = Feet();
    // With the walker off as well, the direct Move below is the one thing that could shift the
    // player.
    walker->SetEnabled(false);
    mover->SetEnabled(false);
    mover->Move(glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Feet(), before);
    EXPECT_EQ(mover->Velocity(), glm::vec3(0.0f));
    // The player had landed and has not moved, yet a disabled mover reports no ground.
    EXPECT_FALSE(mover->IsGrounded());
}

}  // namespace
}  // namespace eng::physics_test

// The player's walk: joystick axes -> joystick -> player motor -> walker -> character mover, in the physics step.
#include "tests/game/player/characters/CharacterFixture.h"

#include <string>

namespace characters_test {
namespace {

// Drives a complete player with joystick axes and checks what comes out at the far end: velocity,
// position, facing and the animator's speed value. The axes are set in each frame's input, pass
// through the joystick to the motor and walker, and become motion in the physics step. One physics
// step runs per frame, so frame counts stand for fixed times, 60 to the second. The constructor
// lets the player settle first, so each test starts from rest on level ground.
class CharacterMovementTest : public CharacterFixture {
protected:
    CharacterMovementTest()
    {
        MakeJoystick();
        player = MakePlayer();
        RunFrames(5);  // settles on the ground
    }

    // Read through the controller, as the game code would, so the motor's forwarding is covered
    // along with the mover.
    glm::vec3 Velocity() const { return player.controller->Velocity(); }

    PlayerParts player;
};

// One row of the speed table: the input and the player's condition, then the velocity and animator
// value they must lead to.
struct WalkCase {
    // Becomes part of the generated test's name, so it must be unique and hold only letters and
    // digits.
    std::string name;
    glm::vec2 axes;
    bool gathering = false;
    bool backwards = false;  ///< moveBackwards set and looking along +z
    glm::vec3 velocity;      ///< metres per second, level
    float animatorSpeed;
};

class WalkSpeedTest : public CharacterMovementTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkSpeedTest, WalksAtTheSpeedTheCharacterAndTheWalkerGive)
{
    const WalkCase& c = GetParam();
    // Gathering is read from the animator's parameter; there is no separate flag on the controller
    // or walker to keep in step.
    player.animator->SetBool("Gathering", c.gathering);
    if (c.backwards) {
        player.controller->moveBackwards = true;
        // The look is held while the joystick pulls towards -z, so the player walks away from
        // where it faces. That is the backwards case.
        player.controller->LookAt(glm::vec3(0.0f, 0.0f, 1.0f));
    }
    // Half a second of steady input, so the values are read at full speed and not while still
    // picking up.
    Steer(c.axes, 30);
    const glm::vec3 v = Velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
    EXPECT_NEAR(v.z, c.velocity.z, 1e-3f);
    EXPECT_FLOAT_EQ(v.y, 0.0f) << "walking on level ground keeps the height";
    EXPECT_FLOAT_EQ(player.animator->GetFloat("Speed"), c.animatorSpeed);
}

// Full speed is 8. The full diagonal is cut twice, 0.7071 x 0.7071 x 8 = 4 per axis, but (0.5,
// 0.5) is shorter than 1 and cut only by the walker: 0.5 x 0.7071 x 8 is about 2.83. Gathering
// halves the speed, 8 to 4 and, walking backwards, 5 to 2.5. The animator value is 1 forwards and
// -1 backwards, and gathering moves it to 0.5 and 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalkSpeedTest,
    ::testing::Values(WalkCase{"Forward", {0, 1}, false, false, {0, 0, 8}, 1.0f},
                      WalkCase{"Sideways", {-1, 0}, false, false, {-8, 0, 0}, 1.0f},
                      // The joystick publishes (0.7071, 0.7071) for the full diagonal, and the walker limits each
                      // axis to 0.7071 of the speed on top of that.
                      WalkCase{"Diagonal", {1, 1}, false, false, {0.5f * 8, 0, 0.5f * 8}, 1.0f},
                      WalkCase{
                          "HalfDeflectionDiagonal", {0.5f, 0.5f}, false, false, {0.7071f * 4, 0, 0.7071f * 4}, 1.0f},
                      WalkCase{"Gathering", {1, 0}, true, false, {4, 0, 0}, 0.5f},
                      WalkCase{"Backwards", {0, -1}, false, true, {0, 0, -5}, -1.0f},
                      WalkCase{"BackwardsWhileGathering", {0, -1}, true, true, {0, 0, -2.5f}, 0.0f}),
    [](const ::testing::TestParamInfo<WalkCase>& param) { return param.param.name; });

TEST_F(CharacterMovementTest, ReportsExactlyZeroVelocityAtRestAfterAWalk)
{
    // The axes have length 1, a full deflection off the main directions, so both velocity
    // components have to come down to zero.
    Steer({0.6f, -0.8f}, 40);
    ASSERT_GT(glm::length(Velocity()), 1.0f);
    const glm::vec3 walked = player.object->GetTransform().Position();
    Steer({0, 0}, 3);
    EXPECT_EQ(Velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(player.controller->IsMoving());
    EXPECT_FLOAT_EQ(player.animator->GetFloat("Speed"), 0.0f);
    const glm::vec3 stopped = player.object->GetTransform().Position();
    // Two more seconds at rest, compared exactly: even a tiny leftover speed or a push from the
    // ground would add up to a visible difference.
    RunFrames(120);
    EXPECT_EQ(player.object->GetTransform().Position(), stopped) << "a player at rest does not creep";
    EXPECT_EQ(Velocity(), glm::vec3(0.0f));
    // Guards against an empty pass: had the player never walked, standing still would prove
    // nothing.
    EXPECT_GT(glm::length(Level(walked)), 3.0f);
}

TEST_F(CharacterMovementTest, TheModelFacesTheWalkAndKeepsFacingWhenStopped)
{
    Steer({1, 0}, 10);
    EXPECT_NEAR(player.model->GetTransform().Forward().x, 1.0f, 1e-4f) << "rotation speed 10 snaps";
    EXPECT_EQ(player.object->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)) << "only the model turns";
    Steer({0, 0}, 10);
    EXPECT_NEAR(player.model->GetTransform().Forward().x, 1.0f, 1e-4f);
}

TEST_F(CharacterMovementTest, ALookDirectionHoldsTheFacingUntilItIsCleared)
{
    player.controller->LookAt(glm::vec3(0.0f, 0.0f, -1.0f));
    // Walks along +x while the look points to -z, so the facing shows which of the two wins.
    Steer({1, 0}, 10);
    EXPECT_NEAR(player.model->GetTransform().Forward().z, -1.0f, 1e-4f);
    player.controller->LookAt(static_cast<const eng::Transform*>(nullptr));
    Steer({1, 0}, 2);
    EXPECT_NEAR(player.model->GetTransform().Forward().x, 1.0f, 1e-4f) << "cleared: it turns along the walk";
}

TEST_F(CharacterMovementTest, DisabledInputHoldsThePlayerAndEnabledInputReleasesIt)
{
    player.controller->DisableInput();
    // The input is still being given here, so it is the disabled parts that hold the player and
    // not a centred joystick.
    Steer({1, 0}, 20);
    EXPECT_NEAR(player.object->GetTransform().Position().x, 0.0f, 1e-5f);
    EXPECT_FALSE(player.walker->Enabled());
    EXPECT_FALSE(player.mover->Enabled());
    player.controller->EnableInput();
    Steer({1, 0}, 20);
    EXPECT_GT(player.object->GetTransform().Position().x, 1.0f) << "the motor listens to the joystick again";
}

TEST_F(CharacterMovementTest, WallsStopTheWalkAndTheWalkerFallsToTheGround)
{
    eng::GameObject& wall = Create("Wall");
    // The wall is 1 m thick around x 3, so its near face is at 2.5. The player's radius of 0.4
    // stops its centre at 2.1, although a second at 8 m/s would take it far beyond.
    wall.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
    wall.AddComponent<eng::BoxCollider>().size = {1.0f, 2.0f, 10.0f};
    Steer({1, 0}, 60);
    EXPECT_LT(player.object->GetTransform().Position().x, 2.5f - 0.4f + 1e-3f);
    // The velocity reported is the motion achieved, not the one asked for: the joystick is still
    // pushed into the wall.
    EXPECT_NEAR(Velocity().x, 0.0f, 1e-3f);

    // Puts the player in the air on the open side of the wall. The position holds exactly at once,
    // and the fall comes only with the following physics steps.
    player.controller->MovePosition({-5.0f, 3.0f, 0.0f});
    EXPECT_EQ(player.object->GetTransform().Position(), glm::vec3(-5.0f, 3.0f, 0.0f));
    Steer({0, 0}, 60);
    EXPECT_NEAR(player.object->GetTransform().Position().y, 0.08f, 0.02f) << "back on the ground, skin apart";
    EXPECT_TRUE(player.walker->IsGrounded());
}

}  // namespace
}  // namespace characters_test

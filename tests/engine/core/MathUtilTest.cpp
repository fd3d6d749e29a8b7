#include "engine/core/MathUtil.h"

#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(MathUtilTest, SmoothDampTakesTheCriticallyDampedStep)
{
    // One frame at 60 fps with smoothing 0.8 s from rest, worked by hand from the formula.
    float velocity = 0.0f;
    EXPECT_NEAR(eng::SmoothDamp(0.0f, 1.0f, velocity, 0.8f, 1.0f / 60.0f), 0.000815654f, 1e-7f);
    EXPECT_NEAR(velocity, 0.0999184f, 1e-6f);

    // After one smoothing time a critically damped spring has covered 1 - 3/e^2 of the way.
    float value = 0.0f;
    velocity = 0.0f;
    for (int frame = 0; frame < 48; ++frame) {
        const float next = eng::SmoothDamp(value, 1.0f, velocity, 0.8f, 1.0f / 60.0f);
        ASSERT_GT(next, value);
        value = next;
    }
    EXPECT_NEAR(value, 0.5934347f, 1e-5f);
}

TEST(MathUtilTest, SmoothDampNeverPassesTheTarget)
{
    float velocity = 100.0f;  // carried in from earlier frames, far too fast
    EXPECT_EQ(eng::SmoothDamp(0.9f, 1.0f, velocity, 0.8f, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    velocity = -100.0f;
    EXPECT_EQ(eng::SmoothDamp(1.1f, 1.0f, velocity, 0.8f, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    glm::vec3 velocity3(0.0f, 0.0f, 100.0f);
    EXPECT_EQ(eng::SmoothDamp(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), velocity3, 0.8f, 0.1f),
              glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(velocity3, glm::vec3(0.0f));
}

TEST(MathUtilTest, SmoothDampStaysFiniteForZeroTimes)
{
    float velocity = 0.0f;
    const float snapped = eng::SmoothDamp(0.0f, 1.0f, velocity, 0.0f, 1.0f / 60.0f);
    EXPECT_TRUE(std::isfinite(snapped) && std::isfinite(velocity));
    EXPECT_NEAR(snapped, 1.0f, 1e-3f);

    velocity = 0.5f;
    EXPECT_EQ(eng::SmoothDamp(0.25f, 1.0f, velocity, 0.8f, 0.0f), 0.25f);  // a frozen frame moves nothing
    EXPECT_EQ(velocity, 0.5f);
}

TEST(MathUtilTest, VectorSmoothDampMovesEachAxisLikeTheScalarOne)
{
    glm::vec3 velocity(0.0f);
    float vx = 0.0f;
    float vz = 0.0f;
    glm::vec3 position(0.0f);
    float x = 0.0f;
    float z = 0.0f;
    const glm::vec3 target(2.0f, 0.0f, -4.0f);
    for (int frame = 0; frame < 30; ++frame) {
        position = eng::SmoothDamp(position, target, velocity, 0.6f, 1.0f / 60.0f);
        x = eng::SmoothDamp(x, 2.0f, vx, 0.6f, 1.0f / 60.0f);
        z = eng::SmoothDamp(z, -4.0f, vz, 0.6f, 1.0f / 60.0f);
    }
    ExpectVecNear(position, glm::vec3(x, 0.0f, z));

    glm::vec2 velocity2(0.0f);
    const glm::vec2 moved = eng::SmoothDamp(glm::vec2(0.0f), glm::vec2(3.0f, 0.0f), velocity2, 0.1f, 1.0f / 60.0f);
    EXPECT_GT(moved.x, 0.0f);
    EXPECT_EQ(moved.y, 0.0f);
}

TEST(MathUtilTest, AnglesTakeTheShorterWayRound)
{
    struct Row {
        float current;
        float target;
        float delta;
    };
    for (const Row& row : {Row{0, 90, 90}, Row{350, 10, 20}, Row{10, 350, -20}, Row{0, 180, 180}, Row{0, -180, 180},
                           Row{0, 540, 180}, Row{720, 0, 0}, Row{-90, 90, 180}}) {
        EXPECT_FLOAT_EQ(eng::DeltaAngle(row.current, row.target), row.delta) << row.current << " " << row.target;
    }

    float velocity = 0.0f;
    const float yaw = eng::SmoothDampAngle(350.0f, 10.0f, velocity, 0.6f, 0.1f);
    EXPECT_GT(yaw, 350.0f);  // up through 360, not down through 180
    EXPECT_LT(yaw, 370.0f);
}

TEST(MathUtilTest, WorldIsLeftHandedWithEulerAnglesAppliedZThenXThenY)
{
    const glm::vec3 forward(0, 0, 1);
    ExpectVecNear(eng::EulerDegreesToQuaternion({0, 90, 0}) * forward, {1, 0, 0});   // yaw right
    ExpectVecNear(eng::EulerDegreesToQuaternion({90, 0, 0}) * forward, {0, -1, 0});  // pitch down
    ExpectVecNear(eng::EulerDegreesToQuaternion({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
    // The order shows when two axes turn: X before Y, and Z before Y.
    ExpectVecNear(eng::EulerDegreesToQuaternion({90, 90, 0}) * forward, {0, -1, 0});
    ExpectVecNear(eng::EulerDegreesToQuaternion({0, 90, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
    // Looking along +X is the same yaw of 90.
    const glm::quat look = eng::LookRotation({1, 0, 0});
    EXPECT_GT(std::abs(glm::dot(look, eng::EulerDegreesToQuaternion({0, 90, 0}))), 0.999999f);
}

TEST(MathUtilTest, NormalisedLerpClampsItsFactorAndTakesTheShortArc)
{
    const glm::quat identity(1, 0, 0, 0);
    const glm::quat yaw90 = eng::EulerDegreesToQuaternion({0, 90, 0});
    const glm::quat half = eng::NLerp(identity, yaw90, 0.5f);
    ExpectVecNear(half * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(1, 0, 1)));

    // A factor of 10 (the motors' default turn speed) faces the target at once.
    const glm::quat done = eng::NLerp(identity, yaw90, 10.0f);
    ExpectVecNear(done * glm::vec3(0, 0, 1), {1, 0, 0});

    // -q is the same rotation as q; the blend must not pass through zero.
    const glm::quat flipped = eng::NLerp(identity, -yaw90, 0.5f);
    ExpectVecNear(flipped * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(1, 0, 1)));
}

TEST(MathUtilTest, AngleBetweenDirectionsIsInDegrees)
{
    EXPECT_FLOAT_EQ(eng::Angle({1, 0, 0}, {0, 0, 5}), 90.0f);
    EXPECT_FLOAT_EQ(eng::Angle({1, 0, 0}, {-2, 0, 0}), 180.0f);
    EXPECT_FLOAT_EQ(eng::Angle({1, 1, 0}, {3, 3, 0}), 0.0f);
    EXPECT_EQ(eng::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
}

TEST(MathUtilTest, LerpLimitsItsFactor)
{
    EXPECT_EQ(eng::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(eng::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(eng::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
}

}  // namespace

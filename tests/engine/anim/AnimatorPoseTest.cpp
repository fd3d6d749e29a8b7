/*
 * Checks how a pose turns its keys and a clip time into a rotation offset or a position offset,
 * and how that rotation offset becomes a quaternion. The tests call static functions on hand-built
 * poses, so they need no engine, scene or frames. The first two cover timing: blending between
 * keys, looping, and the ends of a clip. The last compares quaternions byte by byte.
 */
#include "engine/anim/AnimatorPose.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstring>

namespace {

TEST(AnimatorPoseTest, SamplesItsKeysLinearlyWithinEachLoopOfTheClip)
{
    eng::AnimatorPose::Pose swing{"Swing", {{0.0f, {0, 0, 0}}, {0.5f, {90, 0, 0}}, {1.0f, {0, 0, 0}}}};
    struct Row {
        float time;
        float x;
    };
    // Times count in clip lengths, and the loop is the default: 1.25 wraps to 0.25, halfway to the
    // 90 degree key, so 45; 2.5 wraps to 0.5, the key itself.
    const Row rows[] = {{0.0f, 0.0f}, {0.25f, 45.0f}, {0.5f, 90.0f}, {0.75f, 45.0f}, {1.25f, 45.0f}, {2.5f, 90.0f}};
    for (const Row& row : rows) {
        EXPECT_FLOAT_EQ(eng::AnimatorPose::Sample(swing, row.time).x, row.x) << "at " << row.time;
    }
    // Even when looping, nothing is blended across the seam from the last key back to the first.
    eng::AnimatorPose::Pose late{"Late", {{0.4f, {10, 0, 0}}, {0.6f, {20, 0, 0}}}};
    EXPECT_FLOAT_EQ(eng::AnimatorPose::Sample(late, 0.1f).x, 10.0f) << "before the first key: the first";
    EXPECT_FLOAT_EQ(eng::AnimatorPose::Sample(late, 0.9f).x, 20.0f) << "after the last key: the last";
    EXPECT_EQ(eng::AnimatorPose::Sample(eng::AnimatorPose::Pose{"None", {}}, 0.3f), glm::vec3(0.0f));
}

TEST(AnimatorPoseTest, PositionKeysMoveAlongAClipThatHoldsItsLastKeyWhenItDoesNotLoop)
{
    // Each key holds time, rotation, then position.
    eng::AnimatorPose::Pose drive{"DriveAway", {{0.0f, {}, {0, 0, 0}}, {1.0f, {}, {-10, 0, 0}}}};
    EXPECT_FLOAT_EQ(eng::AnimatorPose::SamplePosition(drive, 0.5f, false).x, -5.0f);
    EXPECT_FLOAT_EQ(eng::AnimatorPose::SamplePosition(drive, 1.7f, false).x, -10.0f) << "played out: the last key";
    EXPECT_FLOAT_EQ(eng::AnimatorPose::SamplePosition(drive, 1.5f, true).x, -5.0f) << "a loop starts again";
    EXPECT_EQ(eng::AnimatorPose::Sample(drive, 0.5f, false), glm::vec3(0.0f)) << "no rotation keyed";
}

TEST(AnimatorPoseTest, AnOffsetTurnsTheLimbByExactlyTheQuaternionOfItsEulerAngles)
{
    // Bit for bit, so that posing a limb gives the same numbers whichever axes it swings about.
    const glm::vec3 offsets[] = {{0, 0, 0},     {30, 0, 0},  {-30, 0, 0},   {0, -10, 0},     {0, 0, 8},
                                 {-170, 0, -20}, {40, 25, -5}, {-0.0f, 0, 0}, {0, -0.0f, 12}, {1e-30f, 0, 0},
                                 {360, 0, 0},   {0, 720, -45}};
    // The signed zeros matter here: == takes -0.0 and 0.0 for equal, while memcmp tells them
    // apart. A full turn counts too: 360 degrees gives w near -1 where 0 gives 1, the same
    // rotation in other bits.
    for (const glm::vec3& degrees : offsets) {
        const glm::quat expected(glm::radians(degrees));
        const glm::quat made = eng::AnimatorPose::OffsetRotation(degrees);
        EXPECT_EQ(std::memcmp(&made, &expected, sizeof made), 0)
            << "(" << degrees.x << ", " << degrees.y << ", " << degrees.z << "): " << made.w << " " << made.x << " "
            << made.y << " " << made.z << " against " << expected.w << " " << expected.x << " " << expected.y << " "
            << expected.z;
    }
}

}  // namespace

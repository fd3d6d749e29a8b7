/*
 * Draws many values from generators with fixed seeds and checks that they keep to the bounds they
 * were given.
 */
#include "game/framework/util/RandomNumberGenerator.h"

#include "game/framework/util/RandomUtility.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RandomNumberGeneratorTest, RangesIncludeTheMinimumAndExcludeTheMaximum)
{
    RandomNumberGenerator random(4);
    std::set<int> ints;
    for (int i = 0; i < 1000; ++i) {
        const float pitch = random.GetRandomFloat(0.9f, 1.1f);
        ASSERT_GE(pitch, 0.9f);
        ASSERT_LE(pitch, 1.1f);
        // The set drops repeats, so comparing it with {1, 2, 3} shows both that 4 never came and
        // that each lower value did.
        ints.insert(random.GetRandomInt(1, 4));
    }
    EXPECT_EQ(ints, (std::set<int>{1, 2, 3}));
    // Equal bounds give that bound back.
    EXPECT_EQ(random.GetRandomInt(6, 6), 6);
}

TEST(RandomNumberGeneratorTest, VectorRangeStaysOnTheSegmentBetweenTheCorners)
{
    RandomUtility rnd(12);
    const glm::vec3 min(0.0f, 10.0f, -4.0f);
    const glm::vec3 max(2.0f, 20.0f, 4.0f);
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 point = rnd.Range(min, max);
        // For the point (1, 15, 0) this gives 0.5 three times; a separate draw per component would
        // fail the comparisons.
        const glm::vec3 t = (point - min) / (max - min);  // one t for all three components
        ASSERT_NEAR(t.x, t.y, 1e-5f);
        ASSERT_NEAR(t.x, t.z, 1e-5f);
        ASSERT_GE(t.x, 0.0f);
        ASSERT_LE(t.x, 1.0f);
    }
}

}  // namespace

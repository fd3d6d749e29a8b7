/*
 * Checks easing curves at both ends for every named ease, then at single points against values
 * worked out from their formulas.
 */
#include "engine/tween/Ease.h"

#include "engine/data/Describe.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne)
{
    // The null pointer only selects the overload by its type.
    for (const auto& [ease, name] : EnumNames(static_cast<Ease*>(nullptr))) {
        EXPECT_FLOAT_EQ(ApplyEase(ease, 0.0f), 0.0f) << name;
        EXPECT_FLOAT_EQ(ApplyEase(ease, 1.0f), 1.0f) << name;
        EXPECT_NEAR(ApplyEase(ease, 0.999f), 1.0f, 0.05f) << name << " jumps at its end";
        // The tolerance has little slack: OutCirc rises vertically here and already reaches sqrt(1
        // - 0.999^2) = 0.0447.
        EXPECT_NEAR(ApplyEase(ease, 0.001f), 0.0f, 0.05f) << name << " jumps at its start";
    }
}

TEST(EaseTest, CurvesHaveTheirShape)
{
    struct Row {
        Ease ease;
        float t;
        float expected;
    };
    // For example, InOutQuad at 0.25 is 2 * 0.0625 = 0.125, and InExpo at 0.5 is 2^-5 = 0.03125.
    const Row rows[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutSine, 0.5f, 0.5f}, {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InExpo, 0.5f, 0.03125f},   {Ease::OutCirc, 1.0f, 1.0f},   {Ease::InOutCubic, 0.75f, 0.9375f},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(ApplyEase(row.ease, row.t), row.expected, 1e-5f) << data::EnumName(row.ease) << " at " << row.t;
    }
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.7f), 1.0f);  // overshoots before settling
    // Callers therefore cannot count on results between 0 and 1.
    EXPECT_LT(ApplyEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace eng

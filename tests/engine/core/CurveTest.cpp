#include "engine/core/Curve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CurveTest, PriceCurveAddsItsValueAtLevelPlusOne)
{
    // An upgrade with base price 100 and a curve that is 10 at 1 and 20 at 2 costs 110, then 120. The tangents
    // the editor gave the keys do not change the values at the keys.
    for (float tangent : {0.0f, 10.0f, -7.0f}) {
        const eng::Curve curve({{1.0f, 10.0f, tangent, tangent}, {2.0f, 20.0f, tangent, tangent}});
        std::vector<float> prices;
        for (int level = 0; level < 2; ++level) {
            prices.push_back(100.0f + curve.Evaluate(static_cast<float>(level + 1)));
        }
        EXPECT_EQ(prices, (std::vector<float>{110.0f, 120.0f})) << "tangent " << tangent;
    }
}

TEST(CurveTest, LinearTangentsGiveAStraightLine)
{
    const eng::Curve curve = eng::Curve::Linear(1.0f, 10.0f, 3.0f, 30.0f);
    for (float t : {1.0f, 1.25f, 1.5f, 2.0f, 2.75f, 3.0f}) {
        EXPECT_FLOAT_EQ(curve.Evaluate(t), 10.0f * t) << t;
    }
}

TEST(CurveTest, TangentsAreSlopesPerUnitOfTime)
{
    // Flat tangents give the smoothstep shape; a rise of 2 per second over a segment 2 s long, falling back at
    // the same rate, peaks at 1 in the middle (it would peak at 0.5 if tangents were taken per segment).
    const eng::Curve ease({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);

    const eng::Curve hump({{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, -2.0f, 0.0f}});
    EXPECT_FLOAT_EQ(hump.Evaluate(1.0f), 1.0f);
}

TEST(CurveTest, EndsAreClampedAndDegenerateCurvesAreConstant)
{
    const eng::Curve curve({{1.0f, 5.0f, 3.0f, 3.0f}, {2.0f, 8.0f, 3.0f, 3.0f}});
    EXPECT_EQ(curve.Evaluate(-100.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(0.999f), 5.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 8.0f);
    EXPECT_EQ(curve.Evaluate(1e9f), 8.0f);

    const eng::Curve single({{4.0f, 7.0f, 1.0f, 1.0f}});
    EXPECT_EQ(single.Evaluate(0.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(10.0f), 7.0f);

    EXPECT_EQ(eng::Curve().Evaluate(3.0f), 0.0f);
}

TEST(CurveTest, KeysMayComeInAnyOrder)
{
    const eng::Curve sorted({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 2.0f, 0.0f, 0.0f}, {3.0f, -1.0f, 2.0f, 2.0f}});
    const eng::Curve shuffled({sorted.keys[2], sorted.keys[0], sorted.keys[1]});
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 1.7f, 2.9f, 3.0f, 4.0f}) {
        EXPECT_EQ(shuffled.Evaluate(t), sorted.Evaluate(t)) << t;
    }
}

TEST(CurveTest, DescribesTheFieldsItsDataFilesUse)
{
    struct NameRecorder {
        std::vector<std::string> names;
        void operator()(const char* name, float&) { names.emplace_back(name); }
        void operator()(const char* name, std::vector<eng::Curve::Key>& keys)
        {
            names.emplace_back(name);
            for (eng::Curve::Key& key : keys) {
                key.Describe(*this);
            }
        }
    };
    eng::Curve curve({{1.0f, 2.0f, 3.0f, 4.0f}});
    NameRecorder recorder;
    curve.Describe(recorder);
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"keys", "time", "value", "inTangent", "outTangent"}));
}

}  // namespace

/*
 * Checks how a generator splits a total, queues the pieces, spaces out their starts and reports
 * each landing. The real animation is replaced by a strategy that records each start and either
 * lands the flight immediately or leaves the landing to the test. Generate passes each queued
 * flight to that strategy, and resolving the promise it returned is what completes the caller's
 * promise or callback. The recorded start times, flight data and landings share one index, in the
 * order the flights began.
 */
#include "game/player/carrying/GeneratorAnimation.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/carrying/ResourceGeneratorAnimationData.h"
#include "tests/game/player/carrying/CarryingFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace carrying_test {

/// A strategy that records when each flight starts and lands it at once, or when the test says.
class ManualAnimation final : public GeneratorAnimation {
public:
    eng::Promise<> Animate(ResourceGenerator& generator,
                           const std::shared_ptr<ResourceGeneratorAnimationData>& data) override
    {
        // Gives the flight its visual before it can land, because the landing hands data's
        // resource on to the caller.
        GetResource(*data);
        starts.push_back(generator.GetEngine().GetTime().GameTime());
        flights.push_back(data);
        eng::Promise<> landing;
        // Copies of a promise share one state, so resolving this stored copy later also resolves
        // the one returned to the generator.
        landings.push_back(landing);
        if (instant) {
            // Resolves before the generator has received the promise. The landing is still
            // noticed, because a callback attached to a resolved promise runs as well.
            landing.Resolve();
        }
        return landing;
    }

    // Set to false, flights stay in the air until the test resolves their entries in landings.
    bool instant = true;
    std::vector<double> starts;
    std::vector<std::shared_ptr<ResourceGeneratorAnimationData>> flights;
    std::vector<eng::Promise<>> landings;
};

namespace {

class ResourceGeneratorTest : public CarryingFixture {
protected:
    // Must stay above generator: members are initialised in the order of declaration, and the next
    // initialiser uses this one.
    std::shared_ptr<ManualAnimation> animation = std::make_shared<ManualAnimation>();
    ResourceGenerator& generator = MakeGenerator(animation);
};

TEST_F(ResourceGeneratorTest, SplitsATotalIntoPiecesThatAddUpAndNoneIsNearZero)
{
    struct Row {
        double total;
        std::size_t pieces;
    };
    // The rows pin the threshold from both sides: 10 flies as a single piece, while 10.000001
    // already makes ten. The large totals check that rounding doesn't add an eleventh piece.
    const std::vector<Row> rows = {{10.01, 10}, {10.1, 10},         {999.99, 10}, {1, 1},
                                   {0.5, 1},    {25, 10},           {1000, 10},   {10, 1},
                                   {1e12, 10},  {123456789.87, 10}, {1e300, 10},  {10.000001, 10}};
    // With no interval and instant landings, the whole total is split, flown and landed before
    // Generate returns, so no frames have to run.
    generator.interval = 0.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "total " << row.total);
        animation->flights.clear();
        // Kept as a named variable because Generate draws the caller's amount down to zero, which
        // is checked below.
        IdleFramework::CurrencyAmount total = Amount(row.total);
        int landed = 0;
        generator.Generate(total, [&](ResourceController&) { ++landed; });

        EXPECT_EQ(total.Value(), 0.0);
        ASSERT_EQ(animation->flights.size(), row.pieces);
        EXPECT_EQ(landed, static_cast<int>(row.pieces));
        double sum = 0.0;
        for (const auto& flight : animation->flights) {
            // Half of an even share is the floor. For 10.01 in ten pieces the share is 1.001, so a
            // piece of 0.5005 or less would fail as a leftover of rounding.
            EXPECT_GT(flight->amount.Value(), row.total / static_cast<double>(row.pieces) * 0.5);
            EXPECT_EQ(flight->amount.GetCurrencyData(), Record("money"));
            sum += flight->amount.Value();
        }
        // The tolerance scales with the total, as a fixed one would be meaningless across a range
        // from 0.5 to 1e300.
        EXPECT_NEAR(sum, row.total, row.total * 1e-12);
    }
}

TEST_F(ResourceGeneratorTest, EveryTotalFromJustAboveTheThresholdSplitsIntoExactlyTenPieces)
{
    // Counts in whole cents, from 10.01 to 1999.99, so that no rounding error builds up from step
    // to step.
    for (int cents = 1001; cents <= 199999; ++cents) {
        const double total = cents / 100.0;
        const std::vector<double> pieces = generator.SplitAmount(total);
        ASSERT_EQ(pieces.size(), 10u) << total;
        // The last piece takes what the others leave, so it is where rounding errors gather. It
        // must exceed half of an even tenth.
        ASSERT_GT(pieces.back(), total / 20.0) << total;
    }
}

TEST_F(ResourceGeneratorTest, APieceStaysAtLeastTheMinimumAndTheLastTakesWhatRemains)
{
    generator.minValue = 2.0f;
    // An even tenth of 15 would be 1.5, which the minimum raises to 2. Seven pieces use up 14, and
    // the eighth takes the remaining 1, so the last piece may fall below the minimum.
    EXPECT_EQ(generator.SplitAmount(15.0), (std::vector<double>{2, 2, 2, 2, 2, 2, 2, 1}));
}

TEST_F(ResourceGeneratorTest, ATotalOfZeroOrLessQueuesNothingAndIsLeftAsItWas)
{
    for (double value : {0.0, -5.0}) {
        IdleFramework::CurrencyAmount total = Amount(value);
        generator.Generate(total, [](ResourceController&) { ADD_FAILURE() << "nothing should land"; });
        // A positive total is drained to zero, but one that can't be flown keeps its value, so the
        // caller still has it.
        EXPECT_EQ(total.Value(), value);
    }
    EXPECT_TRUE(animation->flights.empty());
}

TEST_F(ResourceGeneratorTest, StartsQueuedFlightsOneIntervalApartOrAllAtOnceWithoutAnInterval)
{
    // Moves the clock off its starting value, so a start time left at zero would not match begin.
    RunFrames(2);
    const double begin = engine.GetTime().GameTime();
    for (int i = 0; i < 3; ++i) {
        generator.Generate(Amount(1));
    }
    ASSERT_EQ(animation->starts.size(), 1u);  // the first pass runs inside the call
    // Three starts need two waits of 0.1 s, each up to a frame late, so about 0.23 s at most. The
    // rest of the time lets the generator go idle.
    RunFor(0.35);
    ASSERT_EQ(animation->starts.size(), 3u);
    EXPECT_DOUBLE_EQ(animation->starts[0], begin);
    for (std::size_t i = 1; i < 3; ++i) {
        // A wait ends on the first frame at or past its time: at most one frame late.
        const double gap = animation->starts[i] - animation->starts[i - 1];
        EXPECT_GE(gap, 0.1 - 1e-6) << i;
        EXPECT_LE(gap, 0.1 + 1.0 / 60.0 + 1e-6) << i;
    }
    EXPECT_FALSE(generator.IsRunning());

    animation->starts.clear();
    generator.interval = 0.0f;
    for (int i = 0; i < 3; ++i) {
        generator.Generate(Amount(1));
    }
    EXPECT_EQ(animation->starts.size(), 3u);
    EXPECT_FALSE(generator.IsRunning());
}

TEST_F(ResourceGeneratorTest, FlightsOverlapAndEachPromiseResolvesOnceWithItsOwnVisual)
{
    animation->instant = false;
    generator.interval = 0.0f;
    std::vector<int> resolvedCount(2, 0);
    std::vector<ResourceController*> resolvedWith(2, nullptr);
    for (int i = 0; i < 2; ++i) {
        // i is captured by value because the callback runs after the loop has moved on, while the
        // result vectors are shared by reference.
        generator.Generate(Amount(1)).Then([&, i](const eng::Ref<ResourceController>& visual) {
            ++resolvedCount[static_cast<std::size_t>(i)];
            resolvedWith[static_cast<std::size_t>(i)] = visual.Get();
        });
    }
    ASSERT_EQ(animation->flights.size(), 2u);  // the second started before the first landed
    // Landing in reverse order shows that each result belongs to its own flight and not to the
    // order of arrival. The repeated Resolve on flight 0 must change nothing, so its count stays
    // 1.
    animation->landings[1].Resolve();
    animation->landings[0].Resolve();
    animation->landings[0].Resolve();
    EXPECT_EQ(resolvedCount, (std::vector<int>{1, 1}));
    EXPECT_EQ(resolvedWith[0], animation->flights[0]->resource.Get());
    EXPECT_EQ(resolvedWith[1], animation->flights[1]->resource.Get());
    EXPECT_NE(resolvedWith[0], resolvedWith[1]);
}

TEST_F(ResourceGeneratorTest, BuilderSettingsCarryOverToTheNextCaller)
{
    generator.interval = 0.0f;
    auto& source = Create("Source").AddComponent<ResourceStackController>();
    auto& target = Create("Target").AddComponent<ResourceStackController>();
    eng::GameObject& parentOverride = Create("Parent");
    // The setters write to the generator itself and not to a single request, so they also affect
    // callers that set nothing. Use Clear between unrelated uses.
    generator.From(&source).To(&target).Parent(&parentOverride.GetTransform()).Clip("coin");
    generator.Generate(Amount(1));
    generator.Generate(Amount(2));  // a later caller that sets nothing
    ASSERT_EQ(animation->flights.size(), 2u);
    EXPECT_EQ(animation->flights[1]->from.Get(), &source);
    EXPECT_EQ(animation->flights[1]->to.Get(), &target);
    EXPECT_EQ(animation->flights[1]->parent.Get(), &parentOverride);
    EXPECT_EQ(animation->flights[1]->audioClip, "coin");

    generator.Clear();
    EXPECT_EQ(generator.Parent(), nullptr);
    EXPECT_EQ(generator.Resource(), money);  // the kind stays
}

TEST_F(ResourceGeneratorTest, AVisualSetForOneFlightIsFlownOnceAndLaterPiecesGetTheirOwn)
{
    generator.interval = 0.0f;
    ResourceController& block = MakeBlock(30);
    // A separate copy, because Generate drains the amount it is given, and the block's own amount
    // must not be changed through it.
    IdleFramework::CurrencyAmount total = block.Amount().Clone();
    generator.Resource(&block).Generate(total, [](ResourceController&) {});
    ASSERT_EQ(animation->flights.size(), 10u);
    // The chosen visual is used up by the first flight. If it stayed set, all ten pieces would try
    // to move the same block.
    EXPECT_EQ(animation->flights[0]->resource.Get(), &block);
    for (std::size_t i = 1; i < animation->flights.size(); ++i) {
        EXPECT_NE(animation->flights[i]->resource.Get(), &block) << i;
        EXPECT_NE(animation->flights[i]->resource.Get(), nullptr) << i;
    }
    // 30 in ten pieces is 3 each. The flown block has to carry its piece, or crediting it on
    // landing would pay out the full 30.
    EXPECT_DOUBLE_EQ(block.Amount().Value(), 3.0);  // the flight's piece, not the old total
}

TEST_F(ResourceGeneratorTest, QueuingAFlightWithNoWayToMakeAVisualIsAProgrammingError)
{
    // Built without the fixture's MakeGenerator and given just a strategy, so it has nothing to
    // make a block from. The error comes out of Generate itself, where the caller can be found.
    auto& bare = Create("Bare").AddComponent<ResourceGenerator>();
    bare.animation = animation;
    EXPECT_THROW(bare.Generate(Amount(1)), eng::ProgrammingError);
}

}  // namespace
}  // namespace carrying_test

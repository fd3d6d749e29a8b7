/*
 * Checks weighted picks, shuffling and the search for missing list members. PickWeightedItem takes
 * its draw as an argument, so its boundaries can be tested exactly. GetRandomWeightedItem and
 * Shuffle draw their own numbers, so they are judged by how often each result comes up over many
 * rounds.
 */
#include "game/framework/util/ListExtension.h"

#include "engine/core/Expects.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const eng::ProgrammingError& error) {
        return error.what();
    }
    // An empty result means nothing was thrown, so a missing error fails the comparison with the
    // expected text. Other exception types pass through to the test runner.
    return "";
}

TEST(ListExtensionTest, WeightedPickTakesTheFirstItemWhoseRunningSumExceedsTheDraw)
{
    const std::vector<std::string> items = {"first", "second", "third"};
    const std::vector<float> weights = {0.5f, 0.25f, 0.25f};
    struct Row {
        double r;
        const char* item;
    };
    // The running sums are 0.5, 0.75 and 1. A draw equal to a sum does not fall under it, so 0.5
    // already gives the second item and 0.75 the third. These weights are exact in binary, so
    // rounding does not blur the edges.
    for (const Row& row : {Row{0.0, "first"}, Row{0.49, "first"}, Row{0.5, "second"}, Row{0.749, "second"},
                           Row{0.75, "third"}, Row{0.9999999, "third"}}) {
        EXPECT_EQ(ListExtension::PickWeightedItem(items, weights, row.r), row.item) << row.r;
    }
}

TEST(ListExtensionTest, WeightedPickFallsBackToTheLastItemWhenTheSumFallsShort)
{
    const std::vector<int> items = {1, 2, 3};
    const std::vector<float> weights = {0.33333f, 0.33333f, 0.33333f};  // 0.99999, within tolerance of 1
    // The draw lies above the total of 0.99999, so no running sum exceeds it.
    EXPECT_EQ(ListExtension::PickWeightedItem(items, weights, 0.999995), 3);
}

TEST(ListExtensionTest, AcceptsTenWeightsOfOneTenth)
{
    // In single precision these add up to 1.0000001, not 1.
    ListExtension lists(1);
    const std::vector<int> items = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<float> weights(10, 0.1f);
    EXPECT_NO_THROW(lists.GetRandomWeightedItem(items, weights));
}

TEST(ListExtensionTest, RefusesWeightsThatAreNotFractionsOfOne)
{
    ListExtension lists(1);
    const std::vector<int> two = {1, 2};
    EXPECT_EQ(ErrorOf([&] { lists.GetRandomWeightedItem(two, {0.5f, 0.4f}); }), "Weights sum different than one");
    // A total of 1.0002 is already too far off, although the ten tenths above are accepted.
    EXPECT_EQ(ErrorOf([&] { lists.GetRandomWeightedItem(two, {0.5f, 0.5002f}); }), "Weights sum different than one");
    // The total is NaN, for which every ordered comparison is false. A check that only asks
    // whether the difference is too large would let it through.
    EXPECT_EQ(ErrorOf([&] { lists.GetRandomWeightedItem(two, {1.0f, NAN}); }), "Weights sum different than one");

    const std::string mismatch = "Invalid input: items and weights must have the same number of elements.";
    EXPECT_EQ(ErrorOf([&] { lists.GetRandomWeightedItem(two, {1.0f}); }), mismatch);
    // The lengths agree at zero, yet empty input is refused with the same message.
    EXPECT_EQ(ErrorOf([&] { lists.GetRandomWeightedItem(std::vector<int>{}, {}); }), mismatch);
}

TEST(ListExtensionTest, WeightedPicksFollowTheirWeights)
{
    ListExtension lists(77);
    const std::vector<char> items = {'a', 'b', 'c'};
    const std::vector<float> weights = {0.6f, 0.3f, 0.1f};
    std::map<char, int> counts;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        ++counts[lists.GetRandomWeightedItem(items, weights)];
    }
    // With 20000 draws the standard deviation of a share is at most about 0.0035, so a margin of
    // 0.02 leaves ample room for chance.
    EXPECT_NEAR(counts['a'] / double(draws), 0.6, 0.02);
    EXPECT_NEAR(counts['b'] / double(draws), 0.3, 0.02);
    EXPECT_NEAR(counts['c'] / double(draws), 0.1, 0.02);
}

TEST(ListExtensionTest, ShuffleGivesEveryOrderAlikeChance)
{
    // Off-by-one variants of the swap loop either never leave an item in place or favour some orders.
    ListExtension lists(3);
    std::map<std::vector<int>, int> counts;
    const int shuffles = 60000;
    for (int i = 0; i < shuffles; ++i) {
        // Each round starts from the same order, so the counts reflect a single shuffle.
        std::vector<int> list = {1, 2, 3};
        lists.Shuffle(list);
        ++counts[list];
    }
    // Three items have 3! = 6 orders. Each is expected 10000 times, give or take 1000.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts) {
        EXPECT_NEAR(count, shuffles / 6, shuffles / 60);
    }
}

TEST(ListExtensionTest, ShufflingOneItemDrawsNothing)
{
    ListExtension used(8);
    ListExtension untouched(8);
    std::vector<int> one = {5};
    // If this call drew a number, the two generators would be out of step and the longer shuffles
    // below would differ.
    used.Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});

    std::vector<int> a = {1, 2, 3, 4, 5, 6};
    std::vector<int> b = a;
    used.Shuffle(a);
    untouched.Shuffle(b);
    EXPECT_EQ(a, b);
}

struct Marker : eng::Object {};

TEST(ListExtensionTest, FindsMissingMembersAndCountsAnEmptyListAsMissing)
{
    EXPECT_TRUE(ListExtension::DoesListHaveNullMembers(std::vector<Marker*>{}));

    Marker kept;
    auto doomed = std::make_unique<Marker>();
    std::vector<eng::Ref<Marker>> refs = {eng::Ref<Marker>(&kept), eng::Ref<Marker>(doomed.get())};
    EXPECT_FALSE(ListExtension::DoesListHaveNullMembers(refs));
    // The list itself does not change here. The reference inside it turns null because its object
    // is destroyed.
    doomed.reset();
    EXPECT_TRUE(ListExtension::DoesListHaveNullMembers(refs));

    EXPECT_TRUE(ListExtension::DoesListHaveNullMembers(std::vector<Marker*>{&kept, nullptr}));
}

}  // namespace

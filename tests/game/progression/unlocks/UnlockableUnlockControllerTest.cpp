// The growing-step pay area driven through its trigger, as a player walking in and standing still drives it.
#include "game/progression/unlocks/UnlockableUnlockController.h"
#include "tests/game/progression/unlocks/UnlockAreaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace unlock_areas_test {
namespace {

class UnlockableUnlockControllerTest : public UnlockAreaFixture {
protected:
    // 100 is enough to cover the prices of 50 and 30 used here, so money never runs out before the
    // object is paid off.
    UnlockableUnlockControllerTest() { currencies[0]->SetAmount(100); }

    // Call this before the player enters; payments made earlier are not in `paid`. It serves one
    // unlockable per test, since the connections are single members.
    void Listen(TestUnlockable& unlockable)
    {
        spends_ = unlockable.OnSpend().Connect(
            [this](UnlockableController&, const CurrencyAmountEventArgs& e) { paid.push_back(e.amount.Value()); });
        ends_ = unlockable.OnTransactionEnd().Connect([this](UnlockableController&) { ++transactionEnds; });
        unlocks_ = unlockable.OnUnlock().Connect([this](UnlockableController&) { ++unlocks; });
    }

    std::vector<double> paid;
    int transactionEnds = 0;
    int unlocks = 0;

private:
    eng::ScopedConnection spends_;
    eng::ScopedConnection ends_;
    eng::ScopedConnection unlocks_;
};

TEST_F(UnlockableUnlockControllerTest, PaysNothingWhileThePlayerWalksAndStartsTheVisitWithEmptyDeltas)
{
    auto [area, unlockable] = MakeArea<UnlockableUnlockController>({{"money", 50}});
    Listen(*unlockable);
    TestPlayer player = MakePlayer();
    RunFrames(1);
    // Planted by hand so that the 0 checked after the player enters proves that the visit clears
    // the deltas.
    unlockable->Deltas()[0] = 7.0;  // left over from an earlier visit

    player.Walk({1.0f, 0.0f, 0.0f});
    player.MoveTo(glm::vec3(0.0f));
    RunFor(1.5);
    // The trigger already counts the walking player as interacting, so the empty `paid` comes from
    // the movement and not from a missed entry.
    ASSERT_TRUE(area->IsInteracting());
    EXPECT_EQ(unlockable->Deltas()[0], 0.0);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(Money(), 100.0);

    player.StandStill();
    RunFor(2.0);
    ASSERT_FALSE(paid.empty());
    EXPECT_EQ(std::count(paid.begin(), paid.end(), 1.0), static_cast<long>(paid.size()));  // the default step is 1
    // The deltas add up the payments of this visit only; a leftover 7 would show here as a
    // surplus.
    EXPECT_EQ(unlockable->Deltas()[0], std::accumulate(paid.begin(), paid.end(), 0.0));
    EXPECT_EQ(transactionEnds, 0);

    player.MoveTo(kOutside);
    RunFrames(3);
    EXPECT_FALSE(area->IsInteracting());
    // The transaction ends once, on leaving, although the price of 50 is not paid off and nothing
    // unlocks.
    EXPECT_EQ(transactionEnds, 1);
    EXPECT_EQ(unlocks, 0);
}

TEST_F(UnlockableUnlockControllerTest, PaysInGrowingStepsUntilTheObjectUnlocks)
{
    auto [area, unlockable] = MakeArea<UnlockableUnlockController>({{"money", 30}});
    area->minSpend = 1.0f;
    area->maxSpend = 5.0f;
    Listen(*unlockable);
    TestPlayer player = MakePlayer();
    player.MoveTo(glm::vec3(0.0f));
    RunFor(8.0);

    EXPECT_TRUE(unlockable->Unlocked());
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(Money(), 70.0);
    // Six steps of the maximum 5 would make exactly 30. As the first step is smaller, at least
    // seven are needed.
    ASSERT_GE(paid.size(), 7u);
    EXPECT_LT(paid.front(), 5.0);
    EXPECT_EQ(*std::max_element(paid.begin(), paid.end()), 5.0);
    // The steps only grow; the last may be cut to what remained.
    EXPECT_TRUE(std::is_sorted(paid.begin(), paid.end() - 1));
    // The steps add up to the price exactly, so the last one is cut short rather than overpaying;
    // that leaves 100 - 30 = 70 with the player.
    EXPECT_EQ(std::accumulate(paid.begin(), paid.end(), 0.0), 30.0);
}

TEST_F(UnlockableUnlockControllerTest, TakesNoStepWhileTheObjectMayNotBePaidFor)
{
    auto [area, unlockable] = MakeArea<UnlockableUnlockController>({{"money", 30}});
    // Switched off before the player appears, so the visit begins while payment is not allowed.
    unlockable->Unlockable(false);
    Listen(*unlockable);
    MakePlayer(glm::vec3(0.0f));  // standing on the area
    RunFor(2.0);
    ASSERT_TRUE(area->IsInteracting());
    EXPECT_TRUE(paid.empty());

    // The player has not moved, so the permission is read again during a running visit and
    // payments begin without a new entry.
    unlockable->Unlockable(true);
    RunFor(1.5);
    EXPECT_FALSE(paid.empty());
}

}  // namespace
}  // namespace unlock_areas_test

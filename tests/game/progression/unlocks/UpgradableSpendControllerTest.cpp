// The upgrade pay area and its labels: steps by the timer table, the end of a visit at each level-up, nothing taken
// while blocked or at the last level, and labels that count down and jump to the next price.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/framework/audio/SoundManager.h"
#include "game/progression/unlocks/UpgradableSpendController.h"
#include "game/progression/unlocks/UpgradableUIController.h"
#include "game/services/idle_earnings/IdleEarningsUnlockableController.h"
#include "tests/game/progression/unlocks/UnlockAreaFixture.h"
#include "tests/game/progression/unlocks/UpgradableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace upgradable_test {
namespace {

using Bexfield::InternalDevelopment::IdleEarnings::Scripts::Unlockables::IdleEarningsUnlockableController;
using unlock_areas_test::TestPlayer;

/// Gives a sound manager its coin loop clip, as the scene's "_coinSoundLoop" does.
struct CoinLoop {
    // Held by shared pointer, so the clip lives on in the sound manager after this setter goes out
    // of scope.
    std::shared_ptr<const eng::AudioClip> clip;
    template <class T>
    void operator()(std::string_view name, T& field)
    {
        // The body is instantiated for each field type passed in. The type test has to be made at
        // compile time, because the assignment would not compile for a field that is not a clip
        // pointer; the name then picks one clip field.
        if constexpr (std::is_same_v<T, std::shared_ptr<const eng::AudioClip>>) {
            if (name == "_coinSoundLoop") {
                field = clip;
            }
        }
    }
};

// Tests call BuildUpgradeEconomy before MakeRide. Those that walk in also add a player and run one
// frame before stepping onto the area.
class UpgradableSpendControllerTest : public UpgradableFixtureOf<unlock_areas_test::UnlockAreaFixture> {
protected:
    UpgradableSpendControllerTest()
    {
        auto& sound = Create("Sound").AddComponent<SoundManager>();
        // All zeros will do, since the tests ask only whether the area has an audio source.
        CoinLoop setter{std::make_shared<eng::AudioClip>("coin_loop", 8000, std::vector<float>(800, 0.0f))};
        sound.Describe(setter);
    }

    /// An upgradable ride with its pay area (a 2 m trigger) and plain labels: one count per currency.
    void MakeRide(int maxLevel = 3)
    {
        // The batch lasts until MakeRide returns, so the ride, its pay area and its labels have
        // their fields set before it closes.
        eng::Engine::Batch batch(engine);
        eng::GameObject& ride = Create("Ride");
        rideEntity = &ride.AddComponent<EntitySaveSystem::SavedEntity>();
        rideEntity->id = "ride";
        seats = &ride.AddComponent<TestUpgradable>();
        seats->upgradeData = seatsRecord;
        seats->maxLevel = maxLevel;
        // With the upgrade at level 1, the seats report blocked until the iron station is
        // unlocked; level 0 is free to pay.
        seats->blockers = {{1, Record("iron")}};
        auto& volume = ride.AddComponent<eng::BoxCollider>();
        volume.size = {2.0f, 2.0f, 2.0f};
        volume.isTrigger = true;
        area = &ride.AddComponent<UpgradableSpendController>();
        ride.AddComponent<InteractionTrigger>().controller = area;

        eng::GameObject& labelObject = Create("Labels", &ride.GetTransform());
        labels = &labelObject.AddComponent<UpgradableUIController>();
        content = &Create("Content", &labelObject.GetTransform());
        labels->content = content;
        UpgradableUIController::Cost cost;
        cost.icon = &Create("Icon", &content->GetTransform()).AddComponent<eng::ui::Image>();
        cost.label = &Create("Amount", &content->GetTransform()).AddComponent<eng::ui::Label>();
        // A single row at index 0, which shows money, the first currency of the price. Wood gets
        // no row here.
        labels->costs = {cost};
        amount = cost.label.Get();
    }

    /// The player walks onto the area and stands still.
    void StepIn(const TestPlayer& player)
    {
        player.MoveTo(glm::vec3(0.0f));
        player.StandStill();
    }

    double Money() const { return currencies[0]->Amount(); }

    // Scene objects that the fixture only points at; null until MakeRide has run.
    TestUpgradable* seats = nullptr;
    UpgradableSpendController* area = nullptr;
    UpgradableUIController* labels = nullptr;
    eng::GameObject* content = nullptr;
    eng::ui::Label* amount = nullptr;
};

// Level 0 costs 100 and each time-out takes 20, so five steps bring 1000 down to 900. The next
// price is 100 + 50 = 150, and money still at 900 shows that the visit did not run on into it.
TEST_F(UpgradableSpendControllerTest, StepsPayALevelWhoseLastPaymentEndsTheVisitAndShowsTheNextPriceAtOnce)
{
    BuildUpgradeEconomy();
    MakeRide();
    currencies[0]->SetAmount(1000);
    // Declared before the connection, whose handler captures it by reference: locals are destroyed
    // in reverse order, so the handler is gone before the counter.
    int transactionEnds = 0;
    eng::ScopedConnection ends = seats->OnTransactionEnd().Connect([&] { ++transactionEnds; });
    TestPlayer player = MakePlayer();
    RunFrames(1);
    EXPECT_EQ(amount->text, "100");
    EXPECT_TRUE(content->ActiveSelf());

    StepIn(player);
    RunFor(1.1);  // the first time-out: 100 owed, a step of 20
    EXPECT_EQ(Money(), 980);
    EXPECT_TRUE(labels->IsCounting(0));
    // Money drops in one go while the label counts down over several frames, so the text is read
    // half a second later, before the second step is due.
    RunFor(0.5);
    EXPECT_EQ(amount->text, "80") << "the count reached the remaining cost";
    EXPECT_NE(area->AudioSource(), nullptr) << "the coin loop plays while it pays";

    RunFor(4.0);  // four more steps of 20 clear the level
    EXPECT_EQ(upgrade->Level(), 1);
    EXPECT_EQ(Money(), 900);
    EXPECT_EQ(amount->text, "150") << "the next level's price, shown at once";
    EXPECT_FALSE(labels->IsCounting(0));
    EXPECT_GE(transactionEnds, 2) << "the completion, then the end of the visit";
    EXPECT_TRUE(logs->Contains("Transaction Ended"));
}

TEST_F(UpgradableSpendControllerTest, ABlockedLevelTakesNothingAndPlaysNoCoinsUntilItsStationIsBought)
{
    BuildUpgradeEconomy();
    MakeRide();
    IdleEarningsUnlockableController* station = nullptr;
    {
        // The inner scope closes this batch before any frame runs.
        eng::Engine::Batch batch(engine);
        station = &Create("Iron Station").AddComponent<IdleEarningsUnlockableController>();
        station->resourceId = "iron";
    }
    currencies[0]->SetAmount(1000);
    TestPlayer player = MakePlayer();
    RunFrames(1);
    // Raising the upgrade directly bypasses TestUpgradable::LevelUp and its ResetCosts call, so
    // the costs are moved to the level 1 price by hand.
    upgrade->LevelUp(1);
    seats->ResetCosts();
    ASSERT_TRUE(seats->IsBlocked());

    StepIn(player);
    // Long enough for more than one time-out, as the first comes within 1.1 s, so unchanged money
    // is the blocker's doing.
    RunFor(3.0);
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(area->AudioSource(), nullptr);

    station->Unlock();
    // The player has not moved: payment resumes without stepping off the area and on again.
    RunFor(1.1);
    EXPECT_LT(Money(), 1000) << "the next time-out pays";
}

TEST_F(UpgradableSpendControllerTest, AtTheLastLevelTheAreaTakesNothingAndTheLabelsHide)
{
    BuildUpgradeEconomy();
    MakeRide(/*maxLevel=*/1);
    currencies[0]->SetAmount(1000);
    TestPlayer player = MakePlayer();
    RunFrames(1);
    // One payment of the whole price leaves 900 and raises the upgrade to level 1, where 1 <
    // maxLevel fails and CanUpgrade turns false. Finding 900 again later shows that the visit
    // itself cost nothing.
    ASSERT_TRUE(seats->TryPayAmount(100.0f));
    ASSERT_FALSE(seats->CanUpgrade());
    RunFrames(1);
    EXPECT_FALSE(content->ActiveSelf());

    // Completing a level also ends a transaction, so the log is emptied first; otherwise the last
    // check could be met by the payment above.
    logs->Clear();
    StepIn(player);
    RunFor(3.0);
    EXPECT_EQ(Money(), 900);
    EXPECT_EQ(area->AudioSource(), nullptr);
    player.MoveTo(kOutside);
    RunFrames(3);
    EXPECT_TRUE(logs->Contains("Transaction Ended")) << "leaving still ends the visit";
}

TEST_F(UpgradableSpendControllerTest, TheTimerTableSizesEachCurrencysStepFromItsOwnRemainingCost)
{
    BuildUpgradeEconomy({{"money", 20000}, {"wood", 300}}, {{"money", 0}, {"wood", 0}});
    MakeRide();
    area->multiplier = 2.0f;
    RunFrames(1);
    // The expected steps include the multiplier of 2. Money at 20000 is 500 x 2 x 2 = 2000, and at
    // 5 it is still 5 x 2 x 2 = 20, because the doubling follows the level's price and not the
    // remainder. Wood at 50 gives 10 x 2 x 2 = 40, but at 10, just outside the open range, 5 x 2 =
    // 10.
    struct Row {
        double money;
        double wood;
        float moneyStep;
        float woodStep;
    };
    // money: a price above 10,000 doubles every step; wood (price 300): 10 < v < 100 doubles again.
    const std::vector<Row> rows = {
        {20000, 300, 2000, 100}, {900, 50, 800, 40}, {400, 10, 400, 10}, {5, 0, 20, 10}};
    for (const Row& row : rows) {
        // Index 0 is money and 1 is wood, the order given to BuildUpgradeEconomy. Only the
        // remainders change, and at() throws if the costs are not filled yet.
        seats->SetRemaining(0, row.money);
        seats->SetRemaining(1, row.wood);
        EXPECT_EQ(area->GetCurrentStepAmount(*Record("money")), row.moneyStep) << row.money;
        EXPECT_EQ(area->GetCurrentStepAmount(*Record("wood")), row.woodStep) << row.wood;
    }
    EXPECT_EQ(area->GetCurrentStepAmount(*Record("glass")), 1000.0f * 2) << "no glass entry: the largest remainder";
}

TEST_F(UpgradableSpendControllerTest, LayoutsFollowThePricesCurrencyCountAndStayWithinTheAuthoredOnes)
{
    BuildUpgradeEconomy({{"money", 100}, {"wood", 30}}, {{"money", 0}, {"wood", 0}});
    MakeRide();
    RunFrames(1);
    UpgradableUIController::CostUI one;
    UpgradableUIController::CostUI two;
    for (auto* layout : {&one, &two}) {
        // The first layout gets one row and the second two, so a layout's position is its row
        // count minus one.
        for (std::size_t i = 0; i < (layout == &one ? 1U : 2U); ++i) {
            UpgradableUIController::Cost cost;
            cost.label = &Create("Amount").AddComponent<eng::ui::Label>();
            cost.check = &Create("Check");
            layout->costs.push_back(cost);
        }
    }
    // The layouts are copied, but the copies refer to the same labels and checks, so results can
    // be read through the local ones.
    labels->costUIs = {one, two};
    // The arguments are the amount left and the currency's place in the price. A check stays
    // hidden while something is owed and appears at 0.
    labels->SetCosts(30, 1);
    EXPECT_EQ(two.costs[1].label.Get()->text, "30") << "two currencies use layout position 1";
    EXPECT_FALSE(two.costs[1].check.Get()->ActiveSelf());
    labels->SetCosts(0, 0);
    EXPECT_TRUE(two.costs[0].check.Get()->ActiveSelf());

    labels->costUIs = {one};
    labels->SetCosts(30, 1);  // a price of more currencies than layouts: the last layout, which has no second label
    EXPECT_EQ(labels->costs.size(), 1U);
    labels->costUIs.clear();
    labels->SetCosts(30, 0);
    EXPECT_TRUE(logs->Contains("no layouts are authored"));
}

}  // namespace
}  // namespace upgradable_test

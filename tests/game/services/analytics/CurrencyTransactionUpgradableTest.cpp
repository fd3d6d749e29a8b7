// What a payment run into an upgradable reports: one "moneyTransaction" per entry paid, in the main currency's
// terms, then the deltas restart.
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/CurrencyTransactionUpgradable.h"
#include "tests/game/progression/unlocks/UpgradableFixture.h"
#include "tests/game/services/FakePublisherSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace upgradable_test {
namespace {

// Puts the reporter beside an upgradable whose first level costs 100 money and 10 wood, for a
// player holding 1000 money and 4 wood. Each test pays through TryPayAmount and reads what the
// fake SDK received; entry 0 is money and entry 1 wood in the amounts, the deltas and the order of
// the events.
class CurrencyTransactionUpgradableTest : public UpgradableFixture {
protected:
    CurrencyTransactionUpgradableTest()
    {
        eng::SetPublisherSdk(engine, sdk);
        BuildUpgradeEconomy({{"money", 100}, {"wood", 10}}, {{"money", 50}, {"wood", 0}});
        currencies[0]->SetAmount(1000);
        currencies[1]->SetAmount(4);
        {
            eng::Engine::Batch batch(engine);
            Create("AnalyticsManager").AddComponent<AnalyticsManager>();
        }
        seats = &MakeUpgradable();
        // A second batch, opened once MakeUpgradable() has returned, so that the reporter gets its
        // upgradable before it comes into being.
        eng::Engine::Batch batch(engine);
        reporter = &seats->GetGameObject().AddComponent<CurrencyTransactionUpgradable>();
        reporter->upgradable = seats;
    }

    std::shared_ptr<services_test::FakePublisherSdk> sdk = std::make_shared<services_test::FakePublisherSdk>();
    TestUpgradable* seats = nullptr;
    CurrencyTransactionUpgradable* reporter = nullptr;
};

TEST_F(CurrencyTransactionUpgradableTest, EachPaidEntryIsReportedInTheMainCurrencyUnderTheUpgradesId)
{
    RunFrames(1);
    ASSERT_TRUE(seats->TryPayAmount(std::vector<float>{30.0f, 30.0f}));  // 30 money, the player's 4 wood
    seats->EndTransaction();
    ASSERT_EQ(sdk->events.size(), 2U);
    // The wood payment is capped by what the player holds, 4 of the 30 offered, and the balance is
    // the money left, 1000 - 30 = 970.
    const eng::EventParameters wood{{"missionID", 0},
                                    {"amount", 4.0},
                                    {"balance", 970.0},
                                    {"category", std::string("upgrades")},
                                    {"source", std::string("ride_seats")},
                                    {"currency", std::string("money")}};
    EXPECT_EQ(sdk->events[1].name, "moneyTransaction");
    EXPECT_EQ(sdk->events[1].parameters, wood) << "the wood entry reports the money balance and currency";
    EXPECT_EQ(seats->Deltas()[0], 0.0);
    EXPECT_EQ(seats->Deltas()[1], 0.0);

    seats->EndTransaction();
    EXPECT_EQ(sdk->events.size(), 2U) << "a run that took nothing reports nothing";
}

TEST_F(CurrencyTransactionUpgradableTest, TheLevelsLastPaymentIsReportedBeforeTheNextLevelsPriceReplacesIt)
{
    // With the constructor's 4 wood the price of 10 could not be met and the level would not rise.
    currencies[1]->SetAmount(100);
    RunFrames(1);
    // Pays the whole price at once, which raises the level without a call to EndTransaction(). The
    // amounts 100 and 10 below show that the deltas were reported before the new level started
    // from fresh ones.
    ASSERT_TRUE(seats->TryPayAmount(std::vector<float>{100.0f, 10.0f}));
    ASSERT_EQ(upgrade->Level(), 1);
    ASSERT_EQ(sdk->events.size(), 2U);
    EXPECT_EQ(std::get<double>(*sdk->events[0].parameters.Find("amount")), 100.0);
    EXPECT_EQ(std::get<double>(*sdk->events[1].parameters.Find("amount")), 10.0);
}

}  // namespace
}  // namespace upgradable_test

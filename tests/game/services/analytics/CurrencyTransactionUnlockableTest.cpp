// What a payment run into an unlockable reports: one "moneyTransaction" per currency paid, then the deltas restart.
#include "engine/scene/GameObject.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/CurrencyTransactionUnlockable.h"
#include "game/services/analytics/CustomEventsID.h"
#include "tests/game/framework/economy/EconomyFixture.h"
#include "tests/game/services/FakePublisherSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace currency_transaction_test {
namespace {

/// A plot priced 500 money and 10 wood with its reporter, a player holding 1000 money and no wood, and the analytics.
class CurrencyTransactionUnlockableTest : public economy_test::EconomyFixture {
protected:
    CurrencyTransactionUnlockableTest()
    {
        // The fake is in place before the AnalyticsManager exists, and the fixture keeps its own
        // pointer to it, so the tests can read in sdk->events what was sent.
        eng::SetPublisherSdk(engine, sdk);
        BuildEconomy();
        currencies[0]->SetAmount(1000);
        // Stays open to the end of the constructor, so the references assigned after AddComponent
        // are set before the new components come into being.
        eng::Engine::Batch batch(engine);
        Create("AnalyticsManager").AddComponent<AnalyticsManager>();
        eng::GameObject& plot = Create("First Ride Plot");
        ids = &plot.AddComponent<CustomEventsID>();
        ids->id = "first_ride";
        unlockable = &plot.AddComponent<UnlockableController>();
        // The order of the costs fixes the indexes used later: entry 0 of the offered amounts and
        // of Deltas() is money, entry 1 is wood.
        unlockable->costsA = {IdleFramework::CurrencyAmount(Record("money"), 500.0),
                              IdleFramework::CurrencyAmount(Record("wood"), 10.0)};
        reporter = &plot.AddComponent<CurrencyTransactionUnlockable>();
        reporter->unlockable = unlockable;
        reporter->customEventsID = ids;
    }

    /// Pays 300 money and, for want of wood, nothing else, then ends the run.
    void PayThreeHundredAndEnd()
    {
        // Offers 300 for each entry. Money takes all of it, as 300 is below its price of 500; wood
        // takes 0, and the call still returns true.
        ASSERT_TRUE(unlockable->TryPayAmount(std::vector<float>{300.0f, 300.0f}));
        // Has to be read before EndTransaction(), which makes the reporter send the deltas and set
        // them back to zero.
        ASSERT_EQ(unlockable->Deltas(), (std::vector<double>{300.0, 0.0}));
        unlockable->EndTransaction();
    }

    std::shared_ptr<services_test::FakePublisherSdk> sdk = std::make_shared<services_test::FakePublisherSdk>();
    CustomEventsID* ids = nullptr;
    UnlockableController* unlockable = nullptr;
    CurrencyTransactionUnlockable* reporter = nullptr;
};

TEST_F(CurrencyTransactionUnlockableTest, ARunThatTookThreeHundredMoneyAndNoWoodSendsOneTransactionAndResetsBothDeltas)
{
    RunFrames(1);
    PayThreeHundredAndEnd();
    ASSERT_EQ(sdk->events.size(), 1u);
    EXPECT_EQ(sdk->events[0].name, "moneyTransaction");
    // The balance is what is left after the payment, 1000 - 300 = 700. The wood entry has a delta
    // of 0 and gets no event. The values are typed: missionID is an int, amount and balance are
    // doubles.
    EXPECT_EQ(sdk->events[0].parameters, (eng::EventParameters{{"missionID", 0},
                                                               {"amount", 300.0},
                                                               {"balance", 700.0},
                                                               {"category", std::string("unlocks")},
                                                               {"source", std::string("first_ride")},
                                                               {"currency", std::string("money")}}));
    EXPECT_EQ(unlockable->Deltas(), (std::vector<double>{0.0, 0.0}));

    unlockable->EndTransaction();  // a run that took nothing reports nothing
    EXPECT_EQ(sdk->events.size(), 1u);
}

TEST_F(CurrencyTransactionUnlockableTest, AReporterWithoutItsIdLogsItAndLeavesTheDeltasWhileAnEmptyIdStaysSilent)
{
    reporter->customEventsID = nullptr;
    RunFrames(1);
    PayThreeHundredAndEnd();
    EXPECT_TRUE(sdk->events.empty());
    // Nothing was sent, so the 300 stays in the deltas; the second half of the test relies on it.
    EXPECT_EQ(unlockable->Deltas(), (std::vector<double>{300.0, 0.0}));
    ASSERT_FALSE(logs->Lines().empty());
    EXPECT_EQ(logs->Lines().back().text,
              "---------------Object First Ride Plot Does not have ref of Custom ID------------------");

    const std::size_t lines = logs->Lines().size();
    reporter->customEventsID = ids;
    // The reference is back but the id is empty. The 300 from the first run is still waiting, so
    // the silence comes from the empty id and not from a run without payment.
    ids->id.clear();
    unlockable->EndTransaction();
    EXPECT_TRUE(sdk->events.empty());
    EXPECT_EQ(unlockable->Deltas(), (std::vector<double>{300.0, 0.0}));
    EXPECT_EQ(logs->Lines().size(), lines);
}

TEST_F(CurrencyTransactionUnlockableTest, ADisabledReporterSendsNothing)
{
    RunFrames(1);
    // The helper still checks that 300 money was taken, so switching the reporter off holds up no
    // payment.
    reporter->SetEnabled(false);
    PayThreeHundredAndEnd();
    EXPECT_TRUE(sdk->events.empty());
}

}  // namespace
}  // namespace currency_transaction_test

// The step tables of the timed pay areas: the rebuild table of the base and the unlock timer table, side by side.
#include "game/framework/economy/CurrencyData.h"
#include "game/progression/unlocks/SpendController.h"
#include "game/progression/unlocks/UnlockableSpendTimeInteractionController.h"
#include "tests/game/progression/unlocks/UnlockAreaFixture.h"

#include <gtest/gtest.h>

namespace unlock_areas_test {
namespace {

class SpendControllerTest : public UnlockAreaFixture {
protected:
    SpendControllerTest() = default;

    // The two helpers take what is still owed first and the price second, while the controller's
    // own call wants the price list first. A fresh object is built for each call, so no row of a
    // table inherits state from the row before.
    float RebuildStep(double remaining, double price, float multiplier)
    {
        auto& area = Create("Rebuild").AddComponent<SpendController>();
        area.multiplier = multiplier;
        return area.GetCurrentStepAmount(Amounts({{"money", price}}), Amounts({{"money", remaining}}));
    }

    // This area reads its amounts from the unlockable instead of from arguments. The price has to
    // be authored through MakeArea first, because SetRemaining overwrites entry 0 of the remaining
    // costs and throws if there is none.
    float UnlockStep(double remaining, double price, float multiplier)
    {
        auto [area, unlockable] = MakeArea<UnlockableSpendTimeInteractionController>({{"money", price}}, "Unlock");
        unlockable->SetRemaining(0, remaining);
        area->multiplier = multiplier;
        return area->GetCurrentStepAmount(*Record("money"));
    }
};

TEST_F(SpendControllerTest, BothTablesSizeTheStepByRemainingCostAndPriceAndDifferOnlyInTheTwoHundredBand)
{
    struct Row {
        double remaining;
        double price;
        float rebuild;
        float unlock;
    };
    // With 600 owed of 1000 the rebuild step is 100 and the unlock step 200; at a price of 2000
    // the same debt gives 200 and 400. The price counts on its own too: 50 owed is paid in steps
    // of 20 at a price of 100, but of 40 at 150.
    const std::vector<Row> rows = {
        {5, 5, 10, 10},           {10, 10, 10, 10},          {11, 50, 20, 20},      {50, 100, 20, 20},
        {50, 150, 40, 40},        {100, 2000, 20, 20},       {101, 500, 100, 100},  {500, 500, 100, 100},
        {600, 1000, 100, 200},    {1000, 1000, 100, 200},    {600, 2000, 200, 400}, {150, 20000, 400, 400},
        {1001, 5000, 1000, 1000}, {5000, 20000, 2000, 2000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "remaining " << row.remaining << ", price " << row.price);
        EXPECT_EQ(RebuildStep(row.remaining, row.price, 2.0f), row.rebuild);
        EXPECT_EQ(UnlockStep(row.remaining, row.price, 2.0f), row.unlock);
    }
}

// The step is 2000, the same as for 5000 owed of 20000 in the table above; the wood price of 50
// has no say in it.
TEST_F(SpendControllerTest, WithNothingOwedTheStepIsTheTopBandOfTheFirstPrice)
{
    auto& area = Create("Rebuild").AddComponent<SpendController>();
    area.multiplier = 2.0f;
    EXPECT_EQ(
        area.GetCurrentStepAmount(Amounts({{"money", 20000}, {"wood", 50}}), Amounts({{"money", 0}, {"wood", 0}})),
        2000.0f);

    auto [timer, unlockable] = MakeArea<UnlockableSpendTimeInteractionController>({{"money", 20000}});
    timer->multiplier = 2.0f;
    EXPECT_EQ(timer->GetCurrentStepAmount(*Record("wood")), 2000.0f);  // no entry of that currency
}

TEST_F(SpendControllerTest, AnUnauthoredMultiplierLeavesStepsTowardLargePricesAsTheyAre)
{
    // A factor of 0 here would make every step toward these prices 0, and the object could never be bought.
    const float unauthored = Create("Default").AddComponent<SpendController>().multiplier;
    EXPECT_EQ(unauthored, 1.0f);
    // The same debt and price give 40 in the table above, where the multiplier is 2.
    EXPECT_EQ(RebuildStep(50, 150, unauthored), 20.0f);
    EXPECT_EQ(UnlockStep(5000, 20000, unauthored), 1000.0f);
}

}  // namespace
}  // namespace unlock_areas_test

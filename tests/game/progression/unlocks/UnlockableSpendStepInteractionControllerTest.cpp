/*
 * Checks two calculations of the stepwise pay area: the step derived from the smallest cost still
 * owed, and the text written for a number. The first test builds a fresh area for each row,
 * overwrites what its unlockable owes and reads the step at once, without running a frame. The
 * second calls the static text function directly.
 */
#include "game/progression/unlocks/UnlockableSpendStepInteractionController.h"
#include "tests/game/progression/unlocks/UnlockAreaFixture.h"

#include <gtest/gtest.h>

namespace unlock_areas_test {
namespace {

class UnlockableSpendStepInteractionControllerTest : public UnlockAreaFixture {
protected:
    UnlockableSpendStepInteractionControllerTest() = default;
};

TEST_F(UnlockableSpendStepInteractionControllerTest, StepsByThePowerOfTenBelowTheLeastCostStillOwed)
{
    struct Row {
        std::vector<double> remaining;
        float step;
    };
    // Zeros are passed over, so {0, 35, 1200} goes by 35. The rows fit ten to the power of the
    // number's text length less one: "35" gives 10, and "12.5" with its four characters gives
    // 1000.
    const std::vector<Row> rows = {
        {{0, 35, 1200}, 10}, {{7}, 1},     {{1}, 1},       {{250}, 100},
        {{4000}, 1000},      {{0.5}, 100}, {{12.5}, 1000}, {{1000000}, 1000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "least owed " << row.remaining.back());
        Price price;
        const char* ids[] = {"money", "wood", "iron"};
        for (std::size_t i = 0; i < row.remaining.size(); ++i) {
            // The price lies above the largest remaining cost in the rows, 1000000, so each row is
            // a partly paid price.
            price.emplace_back(ids[i], 2000000.0);
        }
        auto [area, unlockable] = MakeArea<UnlockableSpendStepInteractionController>(price);
        for (std::size_t i = 0; i < row.remaining.size(); ++i) {
            unlockable->SetRemaining(i, row.remaining[i]);
        }
        EXPECT_EQ(area->GetCurrentStepAmount(), row.step);
    }
}

TEST_F(UnlockableSpendStepInteractionControllerTest, WritesNumbersAsTheGeneralFormatDoes)
{
    using Area = UnlockableSpendStepInteractionController;
    EXPECT_EQ(Area::NumberText(35), "35");
    EXPECT_EQ(Area::NumberText(0.5), "0.5");
    EXPECT_EQ(Area::NumberText(1200), "1200");
    EXPECT_EQ(Area::NumberText(100000), "100000");  // whole numbers keep every digit
    EXPECT_EQ(Area::NumberText(0.1), "0.1");        // the shortest text that reads back the same
    EXPECT_EQ(Area::NumberText(1e15), "1e+15");
}

}  // namespace
}  // namespace unlock_areas_test

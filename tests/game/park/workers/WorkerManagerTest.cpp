// The hiring formulas: walk speed, action time and stack size from one efficiency between the authored bounds.
#include "game/park/workers/WorkerManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace workers_test {
namespace {

class WorkerManagerTest : public eng::test::SceneFixture {};

TEST_F(WorkerManagerTest, EfficiencyMovesEachValueBetweenItsBoundsAndIsHeldToZeroToOne)
{
    struct Row {
        float efficiency;
        float walk;    // between 2 and 5 m/s
        float action;  // between 6 s (efficiency 0) and 2 s (efficiency 1)
        int stack;     // between 2 and 5, rounded down
    };
    const Row rows[] = {
        {0.0f, 2.0f, 6.0f, 2}, {0.5f, 3.5f, 4.0f, 3},  {1.0f, 5.0f, 2.0f, 5},
        {0.9f, 4.7f, 2.4f, 4},  {-1.0f, 2.0f, 6.0f, 2}, {3.0f, 5.0f, 2.0f, 5},
    };
    auto& staff = Create("Workers").AddComponent<WorkerManager>();
    EXPECT_EQ(staff.efficiency, 0.5f) << "as built";
    staff.workerMinWalkSpeed = 2.0f;
    staff.workerMaxWalkSpeed = 5.0f;
    staff.workerMaxActionTime = 6.0f;
    staff.workerMinActionTime = 2.0f;
    staff.workerMinStack = 2;
    staff.workerMaxStack = 5;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.efficiency));
        staff.efficiency = row.efficiency;
        EXPECT_FLOAT_EQ(staff.GetCurrentWalkSpeed(), row.walk);
        EXPECT_FLOAT_EQ(staff.GetCurrentActionSpeed(), row.action) << "a higher efficiency works faster";
        EXPECT_EQ(staff.GetCurrentStackCount(), row.stack);
    }
}

}  // namespace
}  // namespace workers_test

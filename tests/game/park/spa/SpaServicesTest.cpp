// The spa's service tables: free tables take customers in list order, and a random service is a real one.
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/spa/BaseSpaServiceController.h"
#include "game/park/spa/SpaServicesManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace spa_test {
namespace {

// Checks how the manager hands out tables and picks a random service, with components built by
// hand in a test scene. Each test makes its own SpaServicesManager; the first registers three
// tables through CollectTables, fills them in order, then frees the middle one and assigns again.
class SpaServicesTest : public eng::test::SceneFixture {};

TEST_F(SpaServicesTest, FreeTablesTakeCustomersInListOrderAndAFullSpaRefuses)
{
    auto& spa = Create("Spa").AddComponent<SpaServicesManager>();
    std::vector<BaseSpaServiceController*> tables;
    for (ServiceType type : {ServiceType::Massage, ServiceType::Sauna, ServiceType::SkinCare}) {
        tables.push_back(&Create("Table").AddComponent<BaseSpaServiceController>());
        tables.back()->serviceType = type;
    }
    // The tables exist before this call, and guests[i] is expected at tables[i], so creation order
    // is the order being tested.
    spa.CollectTables();
    std::vector<Customer*> guests;
    for (int i = 0; i < 4; ++i) {
        guests.push_back(&Create("Guest").AddComponent<ParkCustomer>());
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(spa.AssignCustomerToTable(*guests[i]));
        EXPECT_EQ(tables[i]->CurrentCustomer(), guests[i]);
        // No frame runs in this test, so the walk to the table is still a pending state, not the
        // current one.
        EXPECT_NE(dynamic_cast<CustomerGoToServiceState*>(guests[i]->Machine().PendingState()), nullptr);
    }
    EXPECT_FALSE(spa.AssignCustomerToTable(*guests[3]));
    EXPECT_EQ(spa.GetNumberOfTablesUnlocked(), 0) << "no table has an unlockable";

    int left = 0;
    const eng::ScopedConnection heard = tables[1]->OnCustomerLeaveEvent().Connect([&] { ++left; });
    tables[1]->OnCustomerLeave();
    EXPECT_EQ(left, 1);
    // Only tables[1] was freed, so the guest refused above now has exactly one place to go.
    EXPECT_TRUE(spa.AssignCustomerToTable(*guests[3]));
    EXPECT_EQ(tables[1]->CurrentCustomer(), guests[3]);
}

TEST_F(SpaServicesTest, ARandomServiceIsNeverNone)
{
    auto& spa = Create("Spa").AddComponent<SpaServicesManager>();
    for (int i = 0; i < 60; ++i) {
        // Moves the clock before each draw, so the 60 draws happen at 60 different times.
        clock->Advance(std::chrono::milliseconds(1));
        EXPECT_NE(spa.GetRandomServiceType(), ServiceType::None);
    }
}

}  // namespace
}  // namespace spa_test

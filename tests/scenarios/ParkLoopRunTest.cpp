// The shipped park's loop played headless: a new player buys the carousel, customers come in at the entrance gate,
// are sent to its line, seated, ride and pay into its money stack, and leave; the keeper collects the stack; the
// customers waiting in the carousel's line come back after a restart.
#include "engine/scene/Engine.h"
#include "game/GameApp.h"
#include "game/framework/util/StateMachine.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerManager.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/HostController.h"
#include "game/park/rides/AttractionController.h"
#include "game/park/rides/AttractionPaymentController.h"
#include "game/park/rides/BalconMoneyStackController.h"
#include "game/progression/tutorial/OnboardingManager.h"
#include "tests/support/GameScenario.h"
#include "tests/support/ShippedRides.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <set>
#include <string>
#include <typeinfo>

namespace park_loop_run_test {
namespace {

class ParkLoopRunTest : public eng::test::GameScenario {
protected:
    ParkLoopRunTest()
    {
        CopyShipped({"start_order.json", "scenes", "templates", "records", "animators", "sounds", "services"});
    }

    static double Money(GameApp& app) { return app.Summary().at("currencies").at("money").get<double>(); }

    /// The names of the states the park's customers are in now.
    static void NoteStates(eng::Engine& engine, std::set<std::string>& seen)
    {
        for (const eng::Ref<Customer>& ref : CustomerManager::Instance()->Customers()) {
            const Customer* customer = ref.Get();
            const StateMachine* machine = customer != nullptr ? customer->GetGameObject().GetComponent<StateMachine>()
                                                              : nullptr;
            if (machine != nullptr && machine->CurrentState() != nullptr) {
                seen.insert(typeid(*machine->CurrentState()).name());
            }
        }
        (void)engine;
    }
};

TEST_F(ParkLoopRunTest, CustomersRideTheBoughtCarouselPayIntoItsStackAndTheirLineComesBackAfterARestart)
{
    ASSERT_TRUE(Boot());
    // Buy the carousel, then at 70 s walk round its front to its money stack and stay there.
    ASSERT_TRUE(PlayScript(R"([{"at": 0.5, "walkTo": "First Ride Pay Area"}, {"at": 70, "walkTo": [-3.0, 0.0]},
                               {"at": 72, "walkTo": "First Ride Plot/Ride/Money Stack"}])"));
    eng::Engine& engine = App().GetEngine();
    engine.RunFrames(2);
    auto* ride = eng::test::FindFirstRide(engine);
    ASSERT_NE(ride, nullptr);
    const BalconMoneyStackController* stack = ride->paymentController->stackController.Get();
    ASSERT_NE(stack, nullptr);

    std::set<std::string> seen;
    double paidAt = -1.0;
    for (int frame = 0; frame < 60 * 68 - 2; ++frame) {
        engine.RunFrames(1);
        NoteStates(engine, seen);
        if (paidAt < 0.0 && ride->CyclesRun() > 0 && stack->MoneyWaiting() > 0.0) {
            paidAt = frame / 60.0;
        }
    }
    ASSERT_TRUE(ride->Unlocked());
    EXPECT_GE(paidAt, 0.0) << "customers have ridden it and paid within the first minute";
    for (const char* state :
         {typeid(CustomerEnterState).name(), typeid(CustomerQueueState).name(),
          typeid(CustomerRequestServiceState).name(), typeid(CustomerGoToAttractionState).name(),
          typeid(CustomerRidingAttactionState).name(), typeid(CustomerLeaveParkState).name()}) {
        EXPECT_TRUE(seen.contains(state)) << state << " is on every customer's road";
    }
    nlohmann::json summary = App().Summary();
    const nlohmann::json& park = summary.at("park");
    EXPECT_EQ(park.at("cap"), 12);
    EXPECT_GT(park.at("served").get<int>(), 0);
    EXPECT_GT(park.at("left").get<int>(), 0) << "riders went out by the exit and were gone";
    EXPECT_LE(park.at("customers").get<int>(), 12);
    const nlohmann::json& listed = eng::test::ListedRide(summary, "first_ride");
    EXPECT_GT(listed.at("cycles").get<int>(), 0);
    EXPECT_TRUE(listed.contains("hostArea"));
    EXPECT_TRUE(listed.contains("moneyStack"));
    // Every seated customer paid one fee of 5.
    EXPECT_EQ(stack->MoneyWaiting(), 5.0 * park.at("served").get<int>());

    // Stepping onto the stack sends what it holds to the keeper's balance.
    const double waiting = stack->MoneyWaiting();
    const double before = Money(App());
    engine.RunFrames(60 * 12);
    EXPECT_GE(Money(App()), before + waiting);
    EXPECT_EQ(stack->MoneyWaiting(), 0.0) << "fees paid while the keeper stands there fly to the keeper";

    // Taking the fees ends the first steps with the core loop's milestone; from then on the customers waiting in the
    // carousel's line come back after a restart.
    EXPECT_TRUE(OnboardingManager::Instance()->HasReachedMilestone("Initial Loop/Core Tutorial"));
    CustomerQueueController* line = ride->QueueController();
    for (int frame = 0; frame < 60 * 30 && line->QueueSize() < 3; ++frame) {
        engine.RunFrames(1);
    }
    const int waitingInLine = line->QueueSize();
    ASSERT_GE(waitingInLine, 3);
    ResetApp();

    ASSERT_TRUE(Boot());
    eng::Engine& again = App().GetEngine();
    again.RunFrames(2);
    ride = eng::test::FindFirstRide(again);
    ASSERT_NE(ride, nullptr);
    ASSERT_TRUE(ride->Unlocked());
    line = ride->QueueController();
    ASSERT_EQ(line->QueueSize(), waitingInLine);
    for (int i = 0; i < waitingInLine; ++i) {
        const Customer* customer = line->GetCustomers()[static_cast<std::size_t>(i)].Get();
        ASSERT_NE(customer, nullptr);
        EXPECT_LT(glm::distance(customer->GetTransform().Position(), line->GetCustomerPosition(i)), 0.5f)
            << "back at slot " << i;
        const StateMachine* machine = customer->GetGameObject().GetComponent<StateMachine>();
        EXPECT_NE(dynamic_cast<const CustomerBaseState*>(machine->CurrentState()), nullptr);
    }
    EXPECT_EQ(CustomerManager::Instance()->currentNumOfCustomers(), waitingInLine);
    again.RunFrames(60 * 20);
    EXPECT_GT(ride->CyclesRun(), 0) << "the restored line rides";
    for (const auto& line_ : logs->Lines()) {
        EXPECT_LT(line_.level, eng::log::Level::Error) << line_.text;
    }
}

}  // namespace
}  // namespace park_loop_run_test

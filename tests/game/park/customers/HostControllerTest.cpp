// Counters: a ride's counter seating a batch from the front of its line, and a head of line that waits for a
// counter and asks again when the line is updated.
#include "game/park/customers/HostController.h"
#include "tests/game/park/rides/RideFixture.h"

#include <gtest/gtest.h>

namespace customers_test {
namespace {

class HostControllerTest : public rides_test::RideFixture {};

TEST_F(HostControllerTest, ABatchCounterSeatsTheFrontCustomersWhileSeatsAreFreeOneServiceEach)
{
    AttractionController& ride = MakeRide();  // two open seats
    CustomerQueueController& queue = *ride.queueController.Get();
    auto& host = Create("Host", &ride.GetTransform()).AddComponent<AttractionHostController>();
    host.queueController = &queue;
    host.allowBatchEntrance = true;
    EXPECT_EQ(host.attractionController.Get(), &ride) << "found among its parents";
    int served = 0;
    const eng::ScopedConnection counting = host.OnCustomerAssignedTask().Connect([&] { ++served; });

    std::vector<ParkCustomer*> line;
    for (int i = 0; i < 4; ++i) {
        ParkCustomer& customer = MakeCustomer("Customer " + std::to_string(i));
        customer.TryAssignTask(*ride.GetTicketController());
        customer.available = true;
        queue.AddCustomer(customer);
        line.push_back(&customer);
    }
    host.OnTimeout();
    EXPECT_EQ(served, 2);
    EXPECT_EQ(queue.QueueSize(), 2);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Switching<CustomerGoToAttractionState>(*line[i]), i < 2);
        EXPECT_EQ(line[i]->SeatIndex(), i < 2 ? i : -1);
        EXPECT_EQ(line[i]->Task(), i < 2 ? nullptr : ride.GetTicketController());
    }
    EXPECT_EQ(queue.GetFirstCustomerInLine(), line[2]);

    host.OnTimeout();
    EXPECT_EQ(served, 2) << "no free seat: the rest stay in line";
    EXPECT_EQ(queue.QueueSize(), 2);
}

TEST_F(HostControllerTest, AHeadOfLineWithEveryCounterBusyWaitsAndAsksAgainWhenTheLineMoves)
{
    AttractionController& ride = MakeRide();
    TicketController& ticket = *ride.GetTicketController();
    CustomerQueueController& queue = *ride.queueController.Get();
    auto& host = Create("Host", &ticket.GetTransform()).AddComponent<AttractionHostController>();
    host.queueController = &queue;
    ticket.hostControllers = {eng::Ref<HostController>(&host)};
    ParkCustomer& busy = MakeCustomer("At The Counter");
    host.AddCustomer(busy);

    ParkCustomer& customer = MakeCustomer();
    customer.TryAssignTask(ticket);
    queue.AddCustomer(customer);
    ticket.TryAssignCustomerToHost(customer);
    RunFrames(1);
    EXPECT_EQ(customer.Machine().CurrentState(), &customer.Machine().GetState<CustomerWaitState>());
    EXPECT_EQ(customer.Host(), nullptr);

    queue.UpdateQueue();
    EXPECT_EQ(customer.Machine().PendingState(), &customer.Machine().GetState<CustomerQueueState>());

    host.RemoveCustomer(busy);
    ticket.TryAssignCustomerToHost(customer);
    EXPECT_EQ(customer.Host(), &host);
    EXPECT_EQ(customer.Machine().PendingState(), &customer.Machine().GetState<CustomerRequestServiceState>());
}

}  // namespace
}  // namespace customers_test

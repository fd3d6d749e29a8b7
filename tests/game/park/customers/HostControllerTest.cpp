// Counters: a ride's counter seating a batch from the front of its line, and a head of line that waits for a
// counter and asks again when the line is updated.
#include "game/framework/save/SavedEntityData.h"
#include "game/park/customers/CustomerManager.h"
#include "game/park/customers/HostController.h"
#include "tests/game/park/rides/RideFixture.h"

#include <gtest/gtest.h>

namespace customers_test {
namespace {

// Uses the ride fixture as it is: it makes the rides with their lines and the customers, and tells
// whether a customer is switching to a state.
class HostControllerTest : public rides_test::RideFixture {};

TEST_F(HostControllerTest, ABatchCounterSeatsTheFrontCustomersWhileSeatsAreFreeOneServiceEach)
{
    AttractionController& ride = MakeRide();  // two open seats
    CustomerQueueController& queue = *ride.queueController.Get();
    // The counter hangs below the ride and is not told which ride it serves; it has to find it by
    // going up its parents.
    auto& host = Create("Host", &ride.GetTransform()).AddComponent<AttractionHostController>();
    host.queueController = &queue;
    host.allowBatchEntrance = true;
    EXPECT_EQ(host.attractionController.Get(), &ride) << "found among its parents";
    int served = 0;
    // Declared after the number it captures by reference, so the connection is cut before that
    // number goes out of scope.
    const eng::ScopedConnection counting = host.OnCustomerAssignedTask().Connect([&] { ++served; });

    std::vector<ParkCustomer*> line;
    for (int i = 0; i < 4; ++i) {
        ParkCustomer& customer = MakeCustomer("Customer " + std::to_string(i));
        customer.TryAssignTask(*ride.GetTicketController());
        // In the park a customer becomes available by reaching its slot. These never walk, so the
        // flag is set by hand.
        customer.available = true;
        queue.AddCustomer(customer);
        line.push_back(&customer);
    }
    // Stands in for the service timer running out. With two open seats and four in line, customers
    // 0 and 1 get the seats of the same number and lose their task, while 2 and 3 keep the ticket
    // controller and seat -1.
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
    // The ticket controller looks for a free counter in this list, and its only entry is about to
    // be taken.
    ticket.hostControllers = {eng::Ref<HostController>(&host)};
    ParkCustomer& busy = MakeCustomer("At The Counter");
    // Put straight on the counter without passing through the line, so the counter is busy while
    // the customer below is the line's head.
    host.AddCustomer(busy);

    ParkCustomer& customer = MakeCustomer();
    customer.TryAssignTask(ticket);
    queue.AddCustomer(customer);
    ticket.TryAssignCustomerToHost(customer);
    RunFrames(1);
    EXPECT_EQ(customer.Machine().CurrentState(), &customer.Machine().GetState<CustomerWaitState>());
    EXPECT_EQ(customer.Host(), nullptr);

    // The update sends the waiting head back to its queue state, from which it can ask for a
    // counter again. Until the next frame that switch is only pending.
    queue.UpdateQueue();
    EXPECT_EQ(customer.Machine().PendingState(), &customer.Machine().GetState<CustomerQueueState>());

    // No frame runs between the update and this second request. The request made by hand therefore
    // replaces the pending queue state with the one that goes to the counter.
    host.RemoveCustomer(busy);
    ticket.TryAssignCustomerToHost(customer);
    EXPECT_EQ(customer.Host(), &host);
    EXPECT_EQ(customer.Machine().PendingState(), &customer.Machine().GetState<CustomerRequestServiceState>());
}

// The ride's part of the loop: the counter seats the riders, who sit down, ride, step out at the exit and leave.
TEST_F(HostControllerTest, SeatedCustomersRideStepOutAtTheExitAndLeaveThePark)
{
    AttractionController& ride = MakeRide();  // two open seats, two seconds a ride
    eng::GameObject& exit = Create("Exit");
    exit.GetTransform().SetPosition(glm::vec3(6.0f, 0.0f, 0.0f));
    ride.attractionExit = &exit;
    CustomerQueueController& queue = *ride.queueController.Get();
    auto& host = Create("Host", &ride.GetTransform()).AddComponent<AttractionHostController>();
    host.queueController = &queue;

    // Held as references that turn null, since the customers are gone by the end of the test and
    // that is what it checks.
    std::vector<eng::Ref<ParkCustomer>> riders;
    for (int i = 0; i < 2; ++i) {
        ParkCustomer& customer = MakeCustomer("Rider " + std::to_string(i));
        customer.TryAssignTask(*ride.GetTicketController());
        queue.AddCustomer(customer);
        // Each rider is served as soon as it joins, so it is always the head of an otherwise empty
        // line and takes the next open seat.
        ASSERT_TRUE(host.TryAssignTask(customer));
        EXPECT_EQ(queue.GetCustomerQueueIndex(customer), -1) << "it leaves the line for its seat";
        riders.emplace_back(&customer);
    }
    RunFrames(1);
    for (const eng::Ref<ParkCustomer>& ref : riders) {
        ParkCustomer& rider = *ref.Get();
        AttractionController::Seat& seat = ride.seats[static_cast<std::size_t>(rider.SeatIndex())];
        // These customers have no animated model to raise the events, so both steps are made by
        // hand: first the seat is occupied, then the rider enters the ride.
        ASSERT_TRUE(seat.TryOccupySeat(rider));  // as the ride's entrance does
        rider.TryEnterAttraction();              // as the sitting-down moment of its animation does
    }
    RunFrames(1);
    for (const eng::Ref<ParkCustomer>& ref : riders) {
        ParkCustomer& rider = *ref.Get();
        const AttractionController::Seat& seat = ride.seats[static_cast<std::size_t>(rider.SeatIndex())];
        EXPECT_EQ(rider.Machine().CurrentState(), &rider.Machine().GetState<CustomerRidingAttactionState>());
        EXPECT_EQ(rider.GetTransform().Parent(), &seat.seatTransform.Get()->GetTransform());
        EXPECT_EQ(rider.GetTransform().Position(), seat.GetSeatSittingPos());
    }
    // One rider's request is enough, because both seats are taken. The ride lasts two seconds, so
    // 2.5 s covers one cycle and leaves half a second for stepping out and leaving.
    riders.front().Get()->TryStartAttraction();
    EXPECT_TRUE(ride.IsPlaying());
    RunFor(2.5);
    EXPECT_EQ(ride.CyclesRun(), 1);
    for (const eng::Ref<ParkCustomer>& ref : riders) {
        EXPECT_EQ(ref.Get(), nullptr) << "released and, with no exit path, out of the park";
    }
}

TEST_F(HostControllerTest, ASavedLineIsHeldToItsCapacityAndToTheParksCapBeforeTheLineHasTakenIt)
{
    AttractionController& ride = MakeRide();
    CustomerQueueController& queue = *ride.queueController.Get();  // capacity 8
    auto& host = Create("Host", &ride.GetTransform()).AddComponent<AttractionHostController>();
    host.queueController = &queue;
    // The counter itself holds nobody here, so the saved 3 is the length of its line.
    for (int i = 0; i < 3; ++i) {
        queue.AddCustomer(MakeCustomer("Customer " + std::to_string(i)));
    }
    EntitySaveSystem::SavedEntityData bag;
    host.SaveState(bag);
    EXPECT_EQ(bag.GetValue<int>(HostController::kCustomersKey, 0), 3);

    auto& park = Create("Customers").AddComponent<CustomerManager>();
    park.maxCustomers = 5;
    struct Row {
        int saved;
        int capacity;
        int expected;
    };
    // The loaded number is held between zero and the line's capacity, and -1 stands for a capacity
    // not yet taken from the park, whose cap of 5 then applies. So 12 saved gives 8 with capacity
    // 8, even above the park's cap, and 5 with capacity -1. A capacity of 0 is a real one and lets
    // nobody back.
    for (const Row row : {Row{3, 8, 3}, Row{12, 8, 8}, Row{-4, 8, 0}, Row{12, -1, 5}, Row{2, -1, 2}, Row{1, 0, 0}}) {
        SCOPED_TRACE(std::to_string(row.saved) + " saved, capacity " + std::to_string(row.capacity));
        EntitySaveSystem::SavedEntityData file;
        file.SetValue(HostController::kCustomersKey, row.saved);
        queue.maxCustomers = row.capacity;
        host.LoadSavedState(file);
        EXPECT_EQ(host.NumOfCustomers(), row.expected);
    }
}

}  // namespace
}  // namespace customers_test

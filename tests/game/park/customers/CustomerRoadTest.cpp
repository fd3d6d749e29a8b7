// Pieces of a customer's road that the counters and the customer's model share: a saved line brought back at its
// slots as far as the park has room, the head of that line served by the counter that holds it, a counter without
// a service point above it that cannot take its saved customers back, the guest trigger, and the clip events of
// the shipped customer animator that seat a rider and start its ride.
#include "engine/anim/AnimatorSystem.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/framework/util/ListExtension.h"
#include "game/park/ParkComponents.h"
#include "game/park/customers/CustomerAnimationController.h"
#include "game/park/customers/CustomerManager.h"
#include "game/park/customers/HostController.h"
#include "game/player/interaction/InteractionActor.h"
#include "tests/game/park/rides/RideFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <fstream>
#include <memory>

namespace customers_test {
namespace {

class CustomerRoadTest : public rides_test::RideFixture {
protected:
    CustomerRoadTest()
    {
        std::filesystem::create_directories(data.Path() / "templates");
        std::ofstream(data.Path() / "templates" / "Guest.json")
            << R"({"name": "Guest", "components": [{"type": "ParkCustomer"}]})";
        RegisterParkComponents(registry);
        engine.SetService(std::make_shared<eng::data::SceneLoader>(data.Path(), registry));
        engine.SetService(std::make_shared<ListExtension>(5));
        park = &Create("Customers").AddComponent<CustomerManager>();
        park->CustomerSpawnRates = {{"Guest", 1.0f}};
    }

    /// The ride's counter, below its ticket controller and listed by it.
    AttractionHostController& MakeHost(AttractionController& ride)
    {
        TicketController& ticket = *ride.GetTicketController();
        auto& host = Create("Host", &ticket.GetTransform()).AddComponent<AttractionHostController>();
        host.queueController = ride.queueController;
        ticket.hostControllers = {&host};
        return host;
    }

    static void LoadLine(HostController& host, int saved)
    {
        EntitySaveSystem::SavedEntityData bag;
        bag.SetValue(HostController::kCustomersKey, saved);
        host.LoadSavedState(bag);
    }

    eng::test::TempDir data;
    eng::data::ComponentRegistry registry;
    CustomerManager* park = nullptr;
};

TEST_F(CustomerRoadTest, ASavedLineComesBackAtItsSlotsAsFarAsTheParkHasRoomAndItsHeadIsServed)
{
    AttractionController& ride = MakeRide();
    AttractionHostController& host = MakeHost(ride);
    CustomerQueueController& line = *ride.queueController.Get();
    line.GetTransform().SetPosition(glm::vec3(4.0f, 0.0f, 0.0f));
    park->maxCustomers = 2;
    LoadLine(host, 3);
    ASSERT_EQ(host.NumOfCustomers(), 3);

    host.LoadCustomers();
    ASSERT_EQ(line.QueueSize(), 2) << "the park holds two: the third stays away";
    EXPECT_EQ(park->currentNumOfCustomers(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Customer& customer = *line.GetCustomers()[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(customer.GetTransform().Position(), line.GetCustomerPosition(i));
        EXPECT_EQ(customer.Task(), ride.GetTicketController());
        EXPECT_TRUE(Switching<CustomerQueueState>(customer));
    }
    Customer& head = *line.GetFirstCustomerInLine();
    EXPECT_TRUE(host.IsHostsCurrentCustomer(head)) << "offered to the counter, which had nobody";

    // At the head of the line it asks for a counter: the one that already holds it takes it.
    ride.GetTicketController()->TryAssignCustomerToHost(head);
    EXPECT_EQ(head.Host(), &host);
    EXPECT_TRUE(Switching<CustomerRequestServiceState>(head));
    EXPECT_FALSE(Switching<CustomerWaitState>(head));
}

TEST_F(CustomerRoadTest, ACounterWithNoServicePointAboveItSendsItsSavedCustomersAwayAndTheParkKeepsRoom)
{
    AttractionController& ride = MakeRide();
    auto& host = Create("Loose Host").AddComponent<AttractionHostController>();
    host.queueController = ride.queueController;
    park->maxCustomers = 4;
    LoadLine(host, 3);
    host.LoadCustomers();
    RunFrames(1);
    EXPECT_EQ(ride.queueController->QueueSize(), 0);
    EXPECT_FALSE(host.HasGuest());
    EXPECT_EQ(park->currentNumOfCustomers(), 0);
    EXPECT_EQ(park->CustomersLeft(), 3);
    EXPECT_FALSE(park->IsParkFull());
}

TEST_F(CustomerRoadTest, ACustomerArrivingAtTheGuestTriggerBecomesItsCountersCustomerWhenItHasNone)
{
    AttractionController& ride = MakeRide();
    AttractionHostController& host = MakeHost(ride);
    eng::GameObject& spot = Create("Request Spot", &host.GetTransform());
    auto& guest = spot.AddComponent<BalconHostGuestController>();
    RunFrames(1);
    EXPECT_EQ(guest.BalconHostController.Get(), &host) << "found among its parents";
    ParkCustomer& first = MakeCustomer("First");
    ParkCustomer& second = MakeCustomer("Second");
    ParkCustomer& passerBy = MakeCustomer("Passer-by");
    CustomerQueueController& line = *ride.queueController.Get();
    line.AddCustomer(first);
    line.AddCustomer(second);
    const auto arrive = [&](ParkCustomer& customer) {
        guest.SetCurrentActor(customer.GetGameObject().GetComponent<InteractionActor>());
        guest.SetState(InteractionState::Begin);
        guest.OnInteractionBegin();
        guest.EndInteraction();
    };
    for (ParkCustomer* customer : {&first, &second, &passerBy}) {
        customer->GetGameObject().AddComponent<InteractionActor>().actorType = InteractionActorType::Customer;
    }
    // Somebody further back in line, or on its way elsewhere, only passes by: held, it would keep the head waiting.
    arrive(second);
    arrive(passerBy);
    EXPECT_FALSE(host.HasGuest());
    arrive(first);
    arrive(second);
    EXPECT_TRUE(host.IsHostsCurrentCustomer(first));
    // A customer the counter was given as its host is its guest wherever it stands in line.
    host.RemoveCustomer(first);
    ASSERT_TRUE(second.TryAssignHost(host));
    arrive(second);
    EXPECT_TRUE(host.IsHostsCurrentCustomer(second));
}

TEST_F(CustomerRoadTest, TheCustomersClipEventsSeatTheRiderAndStartItsRide)
{
    eng::AnimatorsOf(engine).SetGraphDirectory(std::filesystem::path(QUORVALE_DATA_DIR) / "animators");
    AttractionController& ride = MakeRide("Ride", 2, 1);  // one open seat
    ParkCustomer& rider = MakeCustomer("Rider");
    eng::GameObject& model = Create("Model", &rider.GetTransform());
    auto& animator = model.AddComponent<eng::Animator>();
    animator.controller = "Customer";
    model.AddComponent<CustomerAnimationController>();
    ASSERT_TRUE(Seat(ride, rider));
    RunFrames(1);
    EXPECT_FALSE(ride.IsPlaying());

    animator.SetBool("Entering", true);  // as the ride's entrance does
    RunFor(0.7);
    EXPECT_EQ(rider.Machine().CurrentState(), &rider.Machine().GetState<CustomerRidingAttactionState>())
        << "the moment it sits down";
    EXPECT_TRUE(animator.GetBool("Sitting"));
    RunFor(0.5);
    EXPECT_TRUE(ride.IsPlaying()) << "seated, it asks the full ride to start";
}

}  // namespace
}  // namespace customers_test

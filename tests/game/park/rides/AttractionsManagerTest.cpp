// The ride registry: routing from the entrance to the longest queue with room, the totals, and the saved count.
#include "game/framework/save/SavedEntityData.h"
#include "game/framework/util/ListExtension.h"
#include "game/park/rides/AttractionsManager.h"
#include "game/park/rides/SeatsCounterBase.h"
#include "tests/game/park/rides/RideFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace rides_test {
namespace {

// Tests share one manager on a scene object of its own, and the manager has no rides until a test
// makes them. Each test calls CollectAttractions after building its rides and checks the manager
// against what it built.
class AttractionsManagerTest : public RideFixture {
protected:
    // The same seed goes to the engine's shuffler and to the test's own copy, so the test can work
    // out the shuffled order in advance.
    static constexpr int kSeed = 77;

    AttractionsManagerTest()
    {
        manager = &Create("Rides").AddComponent<AttractionsManager>();
        engine.SetService(std::make_shared<ListExtension>(kSeed));
    }

    /// Fills a ride's queue with `count` customers.
    void Queue(AttractionController& ride, int count)
    {
        for (int i = 0; i < count; ++i) {
            ride.QueueController()->AddCustomer(MakeCustomer("In line"));
        }
    }

    AttractionsManager* manager = nullptr;
};

TEST_F(AttractionsManagerTest, RoutingTable)
{
    // Only Broken and Locked change the ride. Full is a label for the reader: what fills the ride
    // is its count of 8, equal to the queue capacity that MakeRide gives.
    enum Kind { Open, Broken, Locked, Full };
    struct Case {
        const char* name;
        std::vector<std::pair<Kind, int>> rides;  ///< kind and queue length (capacity 8)
        std::vector<int> candidates;              ///< the rides that may be chosen; empty: none
    };
    // The third row shows why length alone must not decide: the locked and broken rides have 7 in
    // line, yet the ride with 1 has to win.
    const std::vector<Case> cases = {
        {"the longest queue with room; of equal ones the later in the shuffled order",
         {{Open, 2}, {Open, 5}, {Open, 5}},
         {1, 2}},
        {"a broken ride is never chosen, even with an empty queue while the others are full",
         {{Broken, 0}, {Full, 8}, {Full, 8}},
         {}},
        {"locked and broken rides are passed over", {{Locked, 7}, {Broken, 7}, {Open, 1}}, {2}},
        {"all equal: the last in the shuffled order", {{Open, 3}, {Open, 3}, {Open, 3}, {Open, 3}}, {0, 1, 2, 3}},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rides of the previous round go first, and a frame passes before new ones are made. A
        // leftover ride picked up by CollectAttractions would break the size check below.
        for (auto* ride : engine.FindObjectsOfType<AttractionController>(true)) {
            engine.Destroy(ride->GetGameObject());
        }
        RunFrames(1);
        std::vector<AttractionController*> rides;
        for (const auto& [kind, queued] : c.rides) {
            AttractionController& ride = MakeRide("Ride " + std::to_string(round) + "." + std::to_string(rides.size()));
            Queue(ride, queued);
            // The ride is broken or locked only after its queue is filled, so the customers are
            // already in line when its state changes.
            if (kind == Broken) {
                ride.BreakAttraction();
            } else if (kind == Locked) {
                ride.Unlockable()->SetUnlocked(false);
            }
            rides.push_back(&ride);
        }
        ++round;
        manager->CollectAttractions();
        ASSERT_EQ(manager->attractions.size(), rides.size()) << "refilled, not merged";

        // The order the routing will shuffle into, drawn from a generator of the same seed.
        std::vector<eng::Ref<AttractionController>> order = manager->attractions;
        // The shuffler is replaced right before routing, so that it starts from the first draw of
        // the seed whatever earlier rounds have used up.
        engine.SetService(std::make_shared<ListExtension>(kSeed));
        // The copy starts in the manager's own list order, not the order of creation, because the
        // same draws give the same result only on the same starting order.
        ListExtension(kSeed).Shuffle(order);
        // Overwritten at each candidate, so the last one in the shuffled order stays. With
        // candidates 1 and 2 and a shuffled order of 2, 0, 1, it is set to ride 2 and then to ride
        // 1.
        AttractionController* expected = nullptr;
        for (const eng::Ref<AttractionController>& ride : order) {
            const auto index = std::find(rides.begin(), rides.end(), ride.Get()) - rides.begin();
            if (std::find(c.candidates.begin(), c.candidates.end(), index) != c.candidates.end()) {
                expected = ride.Get();
            }
        }

        ParkCustomer& customer = MakeCustomer("Arriving");
        const bool routed = manager->AssignCustomerToAttraction(customer);
        EXPECT_EQ(routed, expected != nullptr);
        if (expected == nullptr) {
            EXPECT_EQ(customer.Attraction(), nullptr) << "the customer stays where it is";
            EXPECT_EQ(customer.Task(), nullptr);
            continue;
        }
        EXPECT_EQ(customer.Attraction(), expected);
        EXPECT_EQ(customer.Task(), expected->GetTicketController());
        // The newcomer stands at the end of the line: joining a queue of 5 makes it 6 long and
        // gives the customer index 5.
        EXPECT_EQ(expected->QueueController()->GetCustomerQueueIndex(customer),
                  expected->QueueController()->QueueSize() - 1);
        EXPECT_TRUE(Switching<CustomerQueueState>(customer));
    }
}

TEST_F(AttractionsManagerTest, TotalsCountUnlockedRidesAndTheEntranceLampShowsWhenThereIsNoRoom)
{
    eng::GameObject& entrance = Create("Entrance");
    auto& label = entrance.AddComponent<eng::WorldLabel>();
    auto& lamp = entrance.AddComponent<eng::MeshRenderer>();
    lamp.materials = {eng::Material{}, eng::Material{}};
    auto& counter = entrance.AddComponent<EntranceCounter>();
    counter.counterText = &label;
    counter.meshRenderer = &lamp;
    counter.notAvaliableMaterial = kRed;
    counter.avaliableMaterial = kGreen;

    AttractionController& locked = MakeRide("Locked");
    // This ride has two open seats and a queue for eight, so the totals of 0 below come from the
    // lock and not from a lack of places.
    locked.Unlockable()->SetUnlocked(false);
    manager->CollectAttractions();
    RunFrames(1);
    EXPECT_EQ(label.text, "0 /0");
    EXPECT_EQ(lamp.materials[1].name, "Red");
    EXPECT_FALSE(manager->CheckAvailableQueue());

    AttractionController& open = MakeRide("Open");
    Queue(open, 3);
    ASSERT_TRUE(Seat(open, MakeCustomer("Rider")));
    auto& rideLabel = open.GetGameObject().AddComponent<eng::WorldLabel>();
    auto& rideCounter = open.GetGameObject().AddComponent<AttractionCounter>();
    rideCounter.counterText = &rideLabel;
    rideCounter.controller = &open;
    // The open ride was made after the first collection, so the list is refilled before the totals
    // are read again.
    manager->CollectAttractions();
    RunFrames(1);
    EXPECT_EQ(label.text, "4 /10") << "3 in line and 1 seated, over 2 open seats and a line of 8";
    EXPECT_EQ(lamp.materials[1].name, "Green");
    // The ride's own counter leaves the line out: one rider over two open seats, though three more
    // customers are waiting.
    EXPECT_EQ(rideLabel.text, "1/2");
    EXPECT_EQ(manager->GetNumberOfAttactionsUnlocked(), 1);
    EXPECT_EQ(manager->GetTotalUnlockedSeats(), 2);
    EXPECT_TRUE(manager->CheckAvailableQueue());

    // The lookup record carries nothing but the id, which MakeRide sets to the ride's name, so a
    // match here needs no other field.
    AttractionData wanted;
    wanted.id = "Open";
    EXPECT_EQ(manager->GetAttraction(wanted), &open);
    EXPECT_EQ(manager->GetBrokenAttraction(), nullptr);
    open.BreakAttraction();
    EXPECT_EQ(manager->GetBrokenAttraction(), &open);
}

TEST_F(AttractionsManagerTest, TheBreakCounterIsSaved)
{
    manager->IncrementBreakCounter();
    manager->IncrementBreakCounter();
    EntitySaveSystem::SavedEntityData bag;
    manager->SaveState(bag);
    // A second manager takes the bag, so the 2 it reports can only have come from the saved state.
    auto& again = Create("Again").AddComponent<AttractionsManager>();
    again.LoadSavedState(bag);
    EXPECT_EQ(again.BreakCounter(), 2);
    EntitySaveSystem::SavedEntityData empty;
    again.LoadSavedState(empty);
    EXPECT_EQ(again.BreakCounter(), 2) << "an empty bag leaves it as it is";
}

}  // namespace
}  // namespace rides_test

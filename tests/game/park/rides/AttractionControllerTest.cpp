// Rides: seating, the start gate, the ride timer, the release decision, the seat count and the saved flags.
#include "game/framework/save/SavedEntityData.h"
#include "game/park/customers/VIPParkCustomer.h"
#include "game/park/restrooms/PukeController.h"
#include "game/park/restrooms/ToiletController.h"
#include "game/park/restrooms/ToiletManager.h"
#include "game/park/rides/AttractionPaymentController.h"
#include "game/park/stores/StoreController.h"
#include "game/park/stores/StoreManager.h"
#include "tests/game/park/rides/RideFixture.h"

#include <gtest/gtest.h>

namespace rides_test {
namespace {

// Drives a ride through the calls its customers and the save system make, and checks what can be
// seen from outside: seats, lamp, events, rider states, queue positions and saved values. The
// usual path is to build a ride, seat customers, try to start it, let its time run out and look
// where each rider was sent. Where a test needs a store or rest room, the place has to be made
// first and then collected by its manager, before the ride ends and its riders are sent on. Other
// tests skip the ride cycle and call the seat, save or mess methods directly.
class AttractionControllerTest : public RideFixture {
protected:
    /// A store (or rest room) with a queue of `capacity`, registered with its manager, whose chance is `chance` percent.
    template <class Place, class Manager>
    CustomerQueueController& MakePlace(const std::string& name, int chance, int capacity = 8)
    {
        // The place, its unlocked flag, its ticket controller and its manager's chance are all
        // filled in before this batch goes out of scope.
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create(name);
        object.AddComponent<UnlockableController>().SetUnlocked(true);
        auto& place = object.AddComponent<Place>();
        const ServicePoint point = MakeServicePoint(object, capacity);
        place.ticketController = point.ticket;
        // One manager serves all places of its kind, so a second place made in the same test
        // reuses it and overwrites its chance with the newer value.
        Manager* registry = engine.FindObjectOfType<Manager>();
        if (registry == nullptr) {
            registry = &Create(name + " Manager").AddComponent<Manager>();
        }
        // The two managers name their chance field differently, so the choice has to be made at
        // compile time; a plain if would not compile for either manager.
        if constexpr (std::is_same_v<Place, StoreController>) {
            registry->chanceToGoToStore = static_cast<float>(chance);
        } else {
            registry->chanceToGoToBathroom = static_cast<float>(chance);
        }
        return *point.queue;
    }
    // Called after the last MakePlace of a test, so that the managers collect places that already
    // exist. A test may have either manager, both or none; an absent one is skipped.
    void RegisterPlaces()
    {
        if (auto* stores = engine.FindObjectOfType<StoreManager>()) {
            stores->CollectStores();
        }
        if (auto* toilets = engine.FindObjectOfType<ToiletManager>()) {
            toilets->CollectToilets();
        }
    }
};

TEST_F(AttractionControllerTest, AFullRideStartsOnceRunsItsTimeAndReleasesItsRidersInSeatOrder)
{
    AttractionController& ride = MakeRide();
    CustomerQueueController& store = MakePlace<StoreController, StoreManager>("Store", 100);
    RegisterPlaces();
    int starts = 0;
    int stops = 0;
    // The scoped connections live to the end of the test, so the counters see each start and stop,
    // including a second start that should not happen.
    eng::ScopedConnection started = ride.OnAttractionStart().Connect([&](AttractionController&) { ++starts; });
    eng::ScopedConnection stopped = ride.OnAttractionStop().Connect([&](AttractionController&) { ++stops; });
    RunFrames(1);
    EXPECT_EQ(Lamp(ride), "Green") << "an idle working ride shows it is available";

    ParkCustomer& first = MakeCustomer("First");
    ParkCustomer& second = MakeCustomer("Second");
    HoldStates(first);
    HoldStates(second);
    ASSERT_TRUE(Seat(ride, first));
    // With two seats open and one taken the start is refused, although nothing else stands in its
    // way; the same call succeeds below once the second rider sits.
    ride.TryStartAttraction();
    EXPECT_FALSE(ride.IsPlaying()) << "one of two open seats taken";
    EXPECT_EQ(ride.GetNumberOfSeatsActive(), 1);
    ASSERT_TRUE(Seat(ride, second));
    EXPECT_EQ(ride.GetAvailableSeat(), nullptr) << "the closed seats are not offered";
    EXPECT_TRUE(ride.IsAttractionFull());
    // Called twice on purpose: the second call meets a ride that is already playing and must leave
    // the start count at 1.
    ride.TryStartAttraction();
    ride.TryStartAttraction();
    EXPECT_TRUE(ride.IsPlaying());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Lamp(ride), "Red");

    // The two runs bracket the end of the ride: still playing 1.9 seconds after the start, stopped
    // at 2.1. A ride time outside that span fails on one side or the other.
    RunFor(1.9);
    EXPECT_TRUE(ride.IsPlaying());
    EXPECT_EQ(stops, 0);
    RunFor(0.2);
    EXPECT_FALSE(ride.IsPlaying());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(ride.CyclesRun(), 1);
    EXPECT_EQ(Lamp(ride), "Green");
    EXPECT_TRUE(ride.IsAttractionEmpty());
    EXPECT_EQ(ride.GetNumberOfSeatsActive(), 0);
    // Release empties the seat but does not clear the customer's link to the ride, which it still
    // needs on its way out.
    EXPECT_EQ(first.Attraction(), &ride) << "it steps out at the ride's exit";
    ASSERT_EQ(store.QueueSize(), 2);
    // Both riders roll a store chance of 100 and join the same queue, so their queue indexes, 0
    // and 1, show the order in which the seats were emptied.
    EXPECT_EQ(store.GetCustomerQueueIndex(first), 0) << "released in seat order";
    EXPECT_EQ(store.GetCustomerQueueIndex(second), 1);
    EXPECT_TRUE(Switching<CustomerQueueState>(first));
}

TEST_F(AttractionControllerTest, ReleaseDecisionTable)
{
    // One row is one ride of three seats. The rider at index i of pukeChances sits down i-th and
    // is checked against expected at the same index.
    struct Case {
        const char* name;
        std::vector<float> pukeChances;  ///< one rider per seat; a negative chance makes a VIP
        bool messLying;
        int storeChance;                    ///< -1: no store
        int toiletChance;                   ///< -1: no rest room
        std::vector<const char*> expected;  ///< per rider: "sick", "store", "toilet", "leave"
    };
    // The rows follow the order of the decision: VIP, sickness, store, rest room, exit. In the
    // first row the VIP in front leaves, the next rider gets sick at 100, and the third, also at
    // 100, is too late to be sick and goes on to the store roll, which passes at 100.
    const std::vector<Case> cases = {
        {"a VIP leaves without any roll", {-1, 100, 100}, false, 100, 100, {"leave", "sick", "store"}},
        {"at most one rider gets sick, the first in seat order",
         {100, 100, 100},
         false,
         -1,
         -1,
         {"sick", "leave", "leave"}},
        {"nobody gets sick while a mess lies at the ride", {100, 100, 100}, true, -1, -1, {"leave", "leave", "leave"}},
        {"the store first", {0, 0, 0}, false, 100, 100, {"store", "store", "store"}},
        {"then the rest room", {0, 0, 0}, false, 0, 100, {"toilet", "toilet", "toilet"}},
        {"then out of the park", {0, 0, 0}, false, 0, 0, {"leave", "leave", "leave"}},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = std::to_string(round++);
        AttractionController& ride = MakeRide("Ride " + tag, 3, 3);
        // The places of the round before must go, or a row with a chance of -1 would still find a
        // store or rest room to send its riders to. Managers are destroyed as well as places,
        // because MakePlace would otherwise reuse one.
        for (auto* stores : engine.FindObjectsOfType<StoreManager>()) {
            engine.Destroy(stores->GetGameObject());
        }
        for (auto* toilets : engine.FindObjectsOfType<ToiletManager>()) {
            engine.Destroy(toilets->GetGameObject());
        }
        for (auto* place : engine.FindObjectsOfType<StoreController>()) {
            engine.Destroy(place->GetGameObject());
        }
        for (auto* place : engine.FindObjectsOfType<ToiletController>()) {
            engine.Destroy(place->GetGameObject());
        }
        // A frame passes between the destruction and the searches in MakePlace and RegisterPlaces,
        // so that they start from a park without the old managers.
        RunFrames(1);
        CustomerQueueController* store =
            c.storeChance >= 0 ? &MakePlace<StoreController, StoreManager>("Store " + tag, c.storeChance) : nullptr;
        CustomerQueueController* toilet =
            c.toiletChance >= 0 ? &MakePlace<ToiletController, ToiletManager>("Toilet " + tag, c.toiletChance)
                                : nullptr;
        RegisterPlaces();
        if (c.messLying) {
            // The mess is lying there before anybody boards, so it is already in the ride's slot
            // when the release decision is taken.
            ride.TryAssignPuke(&Create("Mess " + tag).AddComponent<PukeController>());
        }
        std::vector<ParkCustomer*> riders;
        for (float chance : c.pukeChances) {
            // The VIP gets a puke chance of 100, not a low one: if it were rolled for sickness
            // like the others it would be sick, so leaving shows that it is exempt.
            ParkCustomer* rider =
                chance < 0 ? &MakeCustomer<VIPParkCustomer>("VIP", 100.0f) : &MakeCustomer("Rider", chance);
            HoldStates(*rider);
            ASSERT_TRUE(Seat(ride, *rider));
            riders.push_back(rider);
        }
        ride.TryStartAttraction();
        // Slightly longer than the ride time, so the release has happened by the time the riders
        // are looked at.
        RunFor(2.1);
        ASSERT_FALSE(ride.IsPlaying());
        for (std::size_t i = 0; i < riders.size(); ++i) {
            ParkCustomer& rider = *riders[i];
            const std::string expected = c.expected[i];
            // A queue index of 0 or more means the rider stands in that queue. A row without the
            // place counts as not being in it, with no null access.
            const bool inStore = store != nullptr && store->GetCustomerQueueIndex(rider) >= 0;
            const bool inToilet = toilet != nullptr && toilet->GetCustomerQueueIndex(rider) >= 0;
            // Each of the four outcomes is checked for each rider, not just the expected one, so a
            // rider that is both sick and queued fails the row.
            EXPECT_EQ(Switching<CustomerPukeState>(rider), expected == "sick") << "rider " << i;
            EXPECT_EQ(inStore, expected == "store") << "rider " << i;
            EXPECT_EQ(inToilet, expected == "toilet") << "rider " << i;
            EXPECT_EQ(Switching<CustomerLeaveParkState>(rider), expected == "leave") << "rider " << i;
        }
    }
}

TEST_F(AttractionControllerTest, NoSeatIsOfferedWhileLockedBrokenOrWithoutAnUnlockable)
{
    AttractionController& ride = MakeRide();
    // The baseline: an unlocked, working ride does offer a seat, so the null results below come
    // from the one condition changed before each of them.
    EXPECT_NE(ride.GetAvailableSeat(), nullptr);
    ride.Unlockable()->SetUnlocked(false);
    EXPECT_EQ(ride.GetAvailableSeat(), nullptr);
    // Unlocked again before the break, so that the refusal that follows can only be due to the
    // breakdown.
    ride.Unlockable()->SetUnlocked(true);
    ride.BreakAttraction();
    EXPECT_EQ(ride.GetAvailableSeat(), nullptr);
    EXPECT_EQ(Lamp(ride), "Red");

    // This ride has no UnlockableController at all. It does get a seat, because with an empty seat
    // list the null result would prove nothing.
    eng::GameObject& bare = Create("Bare");
    auto& orphan = bare.AddComponent<AttractionController>();
    eng::GameObject& seat = Create("Seat", &bare.GetTransform());
    AttractionController::Seat record;
    record.seatTransform = &seat;
    orphan.seats.push_back(record);
    EXPECT_FALSE(orphan.Unlocked());
    EXPECT_EQ(orphan.GetAvailableSeat(), nullptr);
}

TEST_F(AttractionControllerTest, SeatCountOpensSeatsUpToTheRidesAndSetsTheLooseCoinCap)
{
    // open is the count before the call and perLevel the number added: 2 + 1 gives 3, 4 + 1 is
    // held to the 4 seats there are, 3 + 5 likewise ends at 4, and 2 + 0 stays at 2.
    struct Case {
        int open;
        int perLevel;
        int expected;
        float cap;
    };
    for (const Case& c : std::vector<Case>{{2, 1, 3, 6}, {4, 1, 4, 6}, {3, 5, 4, 6}, {2, 0, 2, 6}}) {
        SCOPED_TRACE(testing::Message() << c.open << " open, " << c.perLevel << " per level");
        AttractionController& ride = MakeRide("Ride", 4, c.open);
        auto& payment = ride.GetGameObject().AddComponent<AttractionPaymentController>();
        // Zeroed first, so the 6 expected afterwards must have been written by SetNumOfSeats and
        // cannot be a default left in place.
        payment.maxNumOfCoins = 0.0f;
        ride.paymentController = &payment;
        ride.SetNumOfSeats(c.perLevel);
        EXPECT_EQ(ride.CurrentNumOfSeats(), c.expected);
        // Seats open from the front of the list without gaps: with 3 expected, indexes 0 to 2 are
        // active and index 3 is not.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(ride.seats[static_cast<std::size_t>(i)].Active(), i < c.expected) << "seat " << i;
        }
        EXPECT_EQ(payment.maxNumOfCoins, c.cap);
    }
    // In the rows above the coin cap is 6 with two, three or four open seats, so 6 acts as a
    // floor. Here 7 + 1 = 8 open seats exceed it and the cap follows the seats.
    AttractionController& big = MakeRide("Big", 8, 7);
    auto& payment = big.GetGameObject().AddComponent<AttractionPaymentController>();
    big.paymentController = &payment;
    big.SetNumOfSeats(1);
    EXPECT_EQ(payment.maxNumOfCoins, 8.0f) << "eight open seats let eight coins lie";
}

TEST_F(AttractionControllerTest, SavedSeatsAndFlagsComeBackAndAForeignSeatCountIsHeldToTheRide)
{
    AttractionController& ride = MakeRide();
    // Two seats are open at first, so the saved count of 3 differs from that of a new ride and the
    // load below has something to change.
    ride.SetNumOfSeats(1);
    ride.BreakAttraction();
    EntitySaveSystem::SavedEntityData bag;
    ride.SaveState(bag);
    EXPECT_EQ(bag.GetValue<int>(AttractionController::kSeatsKey, 0), 3);
    EXPECT_TRUE(bag.GetValue<bool>(AttractionController::kBrokenKey, false));

    // A second ride in its starting condition stands in for the restarted game: the third seat and
    // the broken flag can have come only from the bag.
    AttractionController& again = MakeRide("Again");
    again.LoadSavedState(bag);
    EXPECT_EQ(again.CurrentNumOfSeats(), 3);
    EXPECT_TRUE(again.seats[2].Active());
    EXPECT_TRUE(again.IsBroken());
    EXPECT_EQ(Lamp(again), "Red");

    AttractionController& burned = MakeRide("Burned");
    eng::GameObject& normal = Create("Normal", &burned.GetTransform());
    eng::GameObject& ruins = Create("Ruins", &burned.GetTransform());
    ruins.SetActive(false);
    burned.normalState = &normal;
    burned.burnedState = &ruins;
    int burnedEvents = 0;
    eng::ScopedConnection heard = burned.OnAttractionBurned().Connect([&](AttractionController&) { ++burnedEvents; });
    EntitySaveSystem::SavedEntityData burnedBag;
    // Only the burned flag is in the bag, with no broken flag beside it. The load must still swap
    // the two models and raise the burned event once.
    burnedBag.SetValue(AttractionController::kBurnedKey, true);
    // More seats than the ride has: 99 is held to 4 and logged, so later loops over the open seats
    // stay inside the list.
    burnedBag.SetValue(AttractionController::kSeatsKey, 99);
    burned.LoadSavedState(burnedBag);
    EXPECT_TRUE(burned.IsBurned());
    EXPECT_FALSE(normal.ActiveSelf());
    EXPECT_TRUE(ruins.ActiveSelf());
    EXPECT_EQ(burnedEvents, 1);
    EXPECT_EQ(burned.CurrentNumOfSeats(), 4);
    EXPECT_TRUE(logs->Contains("the save opens 99 seats of 4"));
}

TEST_F(AttractionControllerTest, TheMessSlotTakesOneMessAndEmptiesWhenItIsCleaned)
{
    AttractionController& ride = MakeRide();
    int assigned = 0;
    eng::ScopedConnection heard = ride.OnPukeAssigned().Connect([&] { ++assigned; });
    // A null mess is ignored without raising the event, which is why the count is still 1 after
    // all three calls.
    ride.TryAssignPuke(nullptr);
    auto& first = Create("Mess").AddComponent<PukeController>();
    auto& second = Create("Mess 2").AddComponent<PukeController>();
    ride.TryAssignPuke(&first);
    // The slot is taken, so this mess is refused: the first one stays, and the second is not given
    // a link back to the ride.
    ride.TryAssignPuke(&second);
    EXPECT_EQ(ride.CurrentPuke(), &first);
    EXPECT_EQ(first.attractionController.Get(), &ride);
    EXPECT_EQ(second.attractionController.Get(), nullptr);
    EXPECT_EQ(assigned, 1);
    // Nothing is called on the ride here. The slot reads as empty because the mess object is gone,
    // and it can then take the mess refused before.
    engine.Destroy(first.GetGameObject());
    RunFrames(1);
    EXPECT_EQ(ride.CurrentPuke(), nullptr);
    ride.TryAssignPuke(&second);
    EXPECT_EQ(ride.CurrentPuke(), &second);
}

}  // namespace
}  // namespace rides_test

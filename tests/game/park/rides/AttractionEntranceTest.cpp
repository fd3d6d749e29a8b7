// A ride's entrance: its own customers take their seats there and others pass through; the ride's extra animators
// follow the ride, and a ride with fewer than four of them has none that plays on arrival.
#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/data/Diagnostics.h"
#include "game/park/rides/AttractionAnimationEvent.h"
#include "game/park/rides/AttractionCustomerDetector.h"
#include "game/player/interaction/InteractionActor.h"
#include "tests/game/park/rides/RideFixture.h"

#include <gtest/gtest.h>

namespace rides_test {
namespace {

// Checks two listeners at a ride: the detector at its entrance, which seats arriving customers,
// and the component that drives extra animators. A customer must have its seat assigned before it
// arrives; the arrival then marks the seat occupied and raises the ride's event. Arrivals are
// handed to the detector directly, without any movement through the park. The animator test
// follows one ride from the first arrival through start and stop.
class AttractionEntranceTest : public RideFixture {
protected:
    AttractionEntranceTest()
    {
        // The graph has one looping state and no transitions, since the tests read only the two
        // Bool parameters. They must be declared here for the animators to carry them.
        eng::data::Diagnostics diagnostics;
        auto graph = eng::ParseAnimatorGraph(
            R"({"parameters": [{"name": "playing", "type": "Bool"}, {"name": "Entering", "type": "Bool"}],
                "defaultState": "Idle", "states": [{"name": "Idle", "length": 1.0, "loop": true}]})",
            "ride", diagnostics);
        eng::AnimatorsOf(engine).AddGraph("Ride", *graph);
    }

    eng::Animator& MakeAnimator(eng::GameObject& parent)
    {
        auto& animator = Create("Animator", &parent.GetTransform()).AddComponent<eng::Animator>();
        animator.controller = "Ride";
        return animator;
    }

    /// A customer with an actor and an animator, walking to its seat on `ride` (or to none).
    ParkCustomer& Walker(const std::string& name)
    {
        // Switching to CustomerGoToAttractionState is what makes the customer count as on its way
        // to a seat; the detector lets go of one in any other state.
        ParkCustomer& customer = MakeCustomer(name);
        customer.GetGameObject().AddComponent<InteractionActor>().actorType = InteractionActorType::Customer;
        MakeAnimator(customer.GetGameObject());
        customer.SwitchState<CustomerGoToAttractionState>();
        return customer;
    }

    // Plays the part of the interaction system in its order: the actor and the state are set
    // first, because OnInteractionBegin takes no arguments and has to find both on the detector.
    static void Arrive(AttractionCustomerDetector& detector, ParkCustomer& customer)
    {
        detector.SetCurrentActor(customer.GetGameObject().GetComponent<InteractionActor>());
        detector.SetState(InteractionState::Begin);
        detector.OnInteractionBegin();
    }

    static bool Entering(ParkCustomer& customer)
    {
        return customer.GetGameObject().GetComponentInChildren<eng::Animator>()->GetBool("Entering");
    }
};

TEST_F(AttractionEntranceTest, ItsOwnCustomerTakesItsSeatAndACustomerOfAnotherRidePassesThrough)
{
    AttractionController& ride = MakeRide();
    AttractionController& other = MakeRide("Other");
    auto& detector = Create("Entrance", &ride.GetTransform()).AddComponent<AttractionCustomerDetector>();
    int arrivals = 0;
    eng::ScopedConnection heard = ride.OnAttractionHasCustomers().Connect([&](AttractionController&) { ++arrivals; });
    ParkCustomer& mine = Walker("Mine");
    ParkCustomer& stranger = Walker("Stranger");
    // Has an actor but was never switched to the walking state, and holds no seat.
    ParkCustomer& idle = MakeCustomer("Idle");
    idle.GetGameObject().AddComponent<InteractionActor>();
    RunFrames(2);
    ASSERT_EQ(detector.Attraction(), &ride);

    // Reservation takes three steps: the seat learns its customer, the customer its ride, and the
    // customer its seat index. Arrival needs all of them to match customer and seat.
    AttractionController::Seat* seat = ride.GetAvailableSeat();
    seat->AssignCustomer(mine);
    mine.TryAssignAttraction(ride);
    mine.SetSeatIndex(ride.IndexOf(seat));
    // The stranger is reserved just as completely, but on the other ride, so only the ride it
    // belongs to can explain why it is not seated here.
    AttractionController::Seat* elsewhere = other.GetAvailableSeat();
    elsewhere->AssignCustomer(stranger);
    stranger.TryAssignAttraction(other);
    stranger.SetSeatIndex(other.IndexOf(elsewhere));

    Arrive(detector, stranger);
    // Assigning a customer does not occupy the seat; only arrival does. The seat at the other ride
    // therefore stays reserved but empty.
    EXPECT_FALSE(elsewhere->isOccupied);
    EXPECT_FALSE(Entering(stranger));
    EXPECT_EQ(arrivals, 0);
    // The stranger is walking to a seat, so its interaction is given up to two frames to end,
    // whereas the idle customer's must be over on return from Arrive.
    RunFrames(2);
    EXPECT_FALSE(detector.IsInteracting()) << "let through";

    Arrive(detector, idle);
    EXPECT_FALSE(detector.IsInteracting()) << "not on its way to a seat: the area is free at once";

    Arrive(detector, mine);
    EXPECT_TRUE(seat->isOccupied);
    EXPECT_TRUE(Entering(mine));
    EXPECT_EQ(arrivals, 1);
}

TEST_F(AttractionEntranceTest, ExtraAnimatorsFollowTheRideAndOnlyAFourthOnePlaysOnArrival)
{
    for (int count : {2, 4}) {
        SCOPED_TRACE(testing::Message() << count << " animators");
        AttractionController& ride = MakeRide("Ride " + std::to_string(count));
        auto& events = ride.GetGameObject().AddComponent<AttractionAnimationEvent>();
        // Disabled while the ride and the animator list are filled in, then enabled, so the
        // component starts work with complete fields.
        events.SetEnabled(false);
        events.attractionController = &ride;
        std::vector<eng::Animator*> animators;
        for (int i = 0; i < count; ++i) {
            animators.push_back(&MakeAnimator(ride.GetGameObject()));
            events.animators.emplace_back(animators.back());
        }
        events.SetEnabled(true);
        RunFrames(1);
        ParkCustomer& rider = MakeCustomer("Rider");
        ASSERT_TRUE(Seat(ride, rider));
        EXPECT_TRUE(ride.IsCustomersAttraction(rider));  // raises the arrival
        // animators.back() is index 3 with four animators and plays on arrival. With two it is
        // index 1, and nothing plays until the ride starts.
        EXPECT_EQ(animators.back()->GetBool("playing"), count == 4);
        EXPECT_FALSE(animators.front()->GetBool("playing"));

        // The second rider fills the ride so that it can start. From here the count no longer
        // matters: all animators play during the ride and all stop with it.
        ASSERT_TRUE(Seat(ride, MakeCustomer("Second")));
        ride.TryStartAttraction();
        for (eng::Animator* animator : animators) {
            EXPECT_TRUE(animator->GetBool("playing"));
        }
        RunFor(2.1);
        for (eng::Animator* animator : animators) {
            EXPECT_FALSE(animator->GetBool("playing"));
        }
    }
}

}  // namespace
}  // namespace rides_test

// The VIP visitor: woken by its offer's reward it joins the queue of a VIP ride, drops tip piles only while it walks,
// always leaves after its ride, announces its departure at the end of the way out instead of being removed, and
// forgets its ride and stops tipping when its offer hides it.
#include "engine/core/Random.h"
#include "game/park/customers/VIPParkCustomer.h"
#include "game/park/rides/AttractionsManager.h"
#include "game/park/stores/StoreManager.h"
#include "game/player/carrying/GeneratorAnimation.h"
#include "game/player/carrying/ResourceGeneratorAnimationData.h"
#include "game/player/carrying/ResourceGeneratorManager.h"
#include "game/services/offers/VIPCustomerController.h"
#include "game/services/offers/VIPCustomerManager.h"
#include "tests/game/park/rides/RideFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace customers_test {
namespace {

/// Makes the flight's block and lands it at once: each tip pile is one block of the generator's factory.
class LandAtOnce final : public GeneratorAnimation {
public:
    eng::Promise<> Animate(ResourceGenerator& /*generator*/,
                           const std::shared_ptr<ResourceGeneratorAnimationData>& data) override
    {
        // Taking the resource is what makes the block and so raises blocksMade. The promise is
        // already resolved, so no pile is left in flight between two counts.
        GetResource(*data);
        return eng::Promise<>::Resolved();
    }
};

// Two rides of which only one is configured as VIP, an offer that owns the visitor, and a
// generator for its tips. Most tests wake the visitor through the offer's reward, push it into a
// state and count the blocks made as piles.
class VIPParkCustomerTest : public rides_test::RideFixture {
protected:
    VIPParkCustomerTest()
    {
        // Stays open until the constructor ends, so that the objects, which refer to each other,
        // are created and linked within one batch.
        eng::Engine::Batch batch(engine);
        rides = &Create("Rides").AddComponent<AttractionsManager>();
        Create("Generators").AddComponent<ResourceGeneratorManager>().resources = {money, wood};
        vip = &Create("VIP Offers").AddComponent<VIPCustomerManager>();
        vip->pilesSpawnFrequency = 1.0f;
        // A fraction makes one more pile, so each drop gives 3. At one drop per second, 2.5 s
        // holds two drops and 6 piles, the number the tests below expect.
        vip->pilesSpawnNumber = 2.5f;
        vip->vipTipsAmount = Amount(5);  // one piece: at or below the generator's threshold
        vipRide = &MakeRide("VIP Ride");
        otherRide = &MakeRide("Other Ride");
        // The manager lists ride data and not rides. The ride itself is looked up among the
        // collected attractions, so a listed ride missing from the stage is simply not found.
        vip->vipAttractions = {vipRide->attractionData};
        offer = &Create("VIP Spot").AddComponent<VIPCustomerController>();
        tips = &MakeGenerator(std::make_shared<LandAtOnce>(), "Tips");
        tips->interval = 0.0f;
        visitor = &Create("VIP").AddComponent<VIPParkCustomer>();
        visitor->customerController = offer;
        visitor->moneyGenerator = tips;
        offer->vipParkCustomer = visitor;
    }

    void SetUp() override
    {
        // One frame passes before the rides are collected, which lets the components created in
        // the constructor start first.
        RunFrames(1);
        rides->CollectAttractions();
        pilesBefore = blocksMade;
    }

    int Piles() const { return blocksMade - pilesBefore; }
    // The queue gives -1 for a customer that is not in its line, and 0 for its head.
    bool InQueueOf(const AttractionController& ride) const
    {
        return ride.QueueController()->GetCustomerQueueIndex(*visitor) >= 0;
    }
    State* Current() const { return visitor->Machine().CurrentState(); }
    // The place in the VIP ride's line, so it is of use only once the reward has put the visitor
    // there.
    glm::vec3 SlotOfVisitor() const { return vipRide->QueueController()->GetCustomerPosition(*visitor); }

    AttractionsManager* rides = nullptr;
    VIPCustomerManager* vip = nullptr;
    AttractionController* vipRide = nullptr;
    AttractionController* otherRide = nullptr;
    VIPCustomerController* offer = nullptr;
    ResourceGenerator* tips = nullptr;
    VIPParkCustomer* visitor = nullptr;
    int pilesBefore = 0;
};

TEST_F(VIPParkCustomerTest, TheOfferShowsItAndItsRewardSendsItToTheQueueOfAVIPRide)
{
    visitor->GetGameObject().SetActive(false);  // hidden until the reward
    RunFrames(1);
    // Everything checked below happens within this call, without a frame: the object is shown, the
    // ride and its task are assigned, the visitor joins the line and tipping begins. Only the
    // queue state is still pending.
    offer->GiveRewards();
    EXPECT_TRUE(visitor->GetGameObject().ActiveSelf());
    EXPECT_EQ(visitor->Attraction(), vipRide);
    EXPECT_EQ(visitor->Task(), vipRide->GetTicketController());
    EXPECT_TRUE(InQueueOf(*vipRide));
    EXPECT_FALSE(InQueueOf(*otherRide));
    EXPECT_TRUE(Switching<CustomerQueueState>(*visitor));
    EXPECT_TRUE(visitor->IsTipping());
}

TEST_F(VIPParkCustomerTest, NothingSendsItWhenItHasARideOrThereIsNoVIPRide)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        // Expected only when the list of VIP rides is empty. A listed ride that cannot be found or
        // has no line is passed over without the message.
        bool warned;  ///< "No VIP attractions available."
    };
    const Case cases[] = {
        {"it already has a ride", [this] { visitor->TryAssignAttraction(*otherRide); }, false},
        {"no VIP ride is configured", [this] { vip->vipAttractions.clear(); }, true},
        {"the VIP ride has no line to join",
         [this] {
             // The line is linked both from the ride and from its ticket controller, so both links
             // are cut. This ride was made after the set-up, hence the second collection.
             AttractionController& queueless = MakeRide("Queueless Ride");
             queueless.GetTicketController()->queueController = nullptr;
             queueless.queueController = nullptr;
             rides->CollectAttractions();
             vip->vipAttractions = {queueless.attractionData};
         },
         false},
        {"the VIP ride is not in the stage", [this] { vip->vipAttractions.front().id = "elsewhere"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hiding the visitor makes it forget the ride it got in an earlier case, and showing it
        // again puts it back to idle. The VIP list is restored too, since several cases change it.
        visitor->GetGameObject().SetActive(false);
        vip->vipAttractions = {vipRide->attractionData};
        visitor->GetGameObject().SetActive(true);
        RunFrames(1);
        c.arrange();
        // Cleared after the arrangement, so that only a message from the reward itself counts.
        logs->Clear();
        const int piles = blocksMade;
        offer->GiveRewards();
        // Long enough for two drops, had the reward started any tipping.
        RunFor(2.5);
        EXPECT_FALSE(InQueueOf(*vipRide));
        EXPECT_FALSE(InQueueOf(*otherRide));
        EXPECT_EQ(visitor->Task(), nullptr);
        EXPECT_NE(dynamic_cast<VIPParkCustomerIdleState*>(Current()), nullptr) << "it stays at its spot";
        EXPECT_EQ(blocksMade, piles) << "and drops nothing there";
        EXPECT_EQ(logs->Contains("No VIP attractions available."), c.warned);
    }
}

TEST_F(VIPParkCustomerTest, TipsDropOnlyWhileItWalks)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;  ///< after the reward
        int piles;                      ///< in 2.5 s: two drops
    };
    const Case cases[] = {
        {"standing in the line behind another customer",
         [this] { visitor->GetTransform().SetPosition(SlotOfVisitor()); }, 0},
        {"waiting at its spot to be woken",
         [this] {
             RunFrames(1);  // in the line first
             visitor->SwitchState<VIPParkCustomerIdleState>();
         },
         0},
        {"riding",
         [this] {
             // The reward has already given it this ride. That is taken back first so that Seat
             // can assign the ride together with a seat.
             visitor->RemoveAttraction();
             ASSERT_TRUE(Seat(*vipRide, *visitor));
             visitor->SwitchState<CustomerRidingAttactionState>();
         },
         0},
        {"walking to its ride (2.5 piles a drop make 3)",
         [this] { visitor->SwitchState<CustomerGoToAttractionState>(); }, 6},
        {"walking out of the park", [this] { visitor->SwitchState<CustomerLeaveParkState>(); }, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        visitor->GetGameObject().SetActive(false);
        // The other customer joins while the visitor is still hidden, so the reward always places
        // the visitor second.
        vipRide->QueueController()->AddCustomer(MakeCustomer("Ahead"));
        visitor->GetGameObject().SetActive(true);
        RunFrames(1);
        offer->GiveRewards();
        c.arrange();
        // Gives the switched state time to take over before the count starts; piles from the
        // change itself are left out.
        RunFrames(2);
        const int piles = blocksMade;
        RunFor(2.5);
        EXPECT_EQ(blocksMade - piles, c.piles);
        // A copy, because the loop takes customers out of the queue's own list as it goes.
        const std::vector<eng::Ref<Customer>> line = vipRide->QueueController()->GetCustomers();
        for (const eng::Ref<Customer>& held : line) {
            if (Customer* queued = held.Get()) {
                queued->RemoveTask();
                vipRide->QueueController()->RemoveCustomer(*queued);
                // The visitor belongs to the fixture and serves the next case, so it leaves the
                // line but is not destroyed.
                if (queued != visitor) {
                    engine.Destroy(queued->GetGameObject());
                }
            }
        }
        // The riding case leaves a seat taken, which would otherwise still be held in the cases
        // after it.
        for (AttractionController::Seat& seat : vipRide->seats) {
            seat.RemoveCustomer();
        }
        RunFrames(1);
    }
}

TEST_F(VIPParkCustomerTest, WokenAgainAfterAWakeWithoutARideItStillTipsOnce)
{
    vip->vipAttractions.clear();
    // This wake finds no ride. If it left a tip round running and the next wake began another, the
    // count below would be 12 and not 6.
    offer->GiveRewards();  // nowhere to go: it stays at its spot
    RunFor(0.2);
    vip->vipAttractions = {vipRide->attractionData};
    offer->GiveRewards();
    ASSERT_EQ(visitor->Attraction(), vipRide);
    visitor->SwitchState<CustomerGoToAttractionState>();
    RunFrames(2);
    const int piles = blocksMade;
    RunFor(2.5);
    EXPECT_EQ(blocksMade - piles, 6) << "two drops of 3, not two tip rounds side by side";
}

TEST_F(VIPParkCustomerTest, APileIsACopyOfTheTipInTheKindOfItsCurrencyAndAFractionMakesOneMore)
{
    // The number is rounded up: 2.5 makes 3, 2.0 stays 2, 0.2 still makes 1, and only zero makes
    // none.
    const struct {
        float number;
        int piles;
    } rows[] = {{2.5f, 3}, {2.0f, 2}, {0.2f, 1}, {0.0f, 0}};
    vip->vipTipsAmount = Amount(5, "wood");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        vip->pilesSpawnNumber = row.number;
        const int piles = blocksMade;
        // Called directly, so each row is a single drop with no timer involved. The six piles of
        // all the rows leave the configured amount at 5.
        visitor->GenerateTips();
        EXPECT_EQ(blocksMade - piles, row.piles);
    }
    EXPECT_EQ(tips->Resource(), wood);
    EXPECT_DOUBLE_EQ(vip->vipTipsAmount.Value(), 5.0) << "the generator took copies";
}

TEST_F(VIPParkCustomerTest, ItsRideReleasesItStraightOutOfTheParkWithoutARoll)
{
    // Both chances stand at 100, so any roll for a store or for sickness would succeed and show up
    // in the visitor's next state.
    Create("Stores").AddComponent<StoreManager>().chanceToGoToStore = 100.0f;
    AttractionController& solo = MakeRide("Solo Ride", 2, 1);  // full with the VIP alone
    visitor->pukeChance = 100.0f;
    ASSERT_TRUE(Seat(solo, *visitor));
    HoldStates(*visitor);
    // A copy of the generator before the ride. If nothing draws from the shared one until the end,
    // both give the same next number; a single roll in between would set them apart.
    eng::Random untouched = engine.SharedRandom();
    solo.TryStartAttraction();
    ASSERT_TRUE(solo.IsPlaying());
    // Just past the two seconds of a ride, enough for it to finish and release the visitor.
    RunFor(2.1);
    ASSERT_FALSE(solo.IsPlaying());
    EXPECT_TRUE(Switching<CustomerLeaveParkState>(*visitor));
    EXPECT_FALSE(Switching<CustomerPukeState>(*visitor)) << "never sick";
    EXPECT_EQ(engine.SharedRandom().NextUInt(), untouched.NextUInt()) << "no chance was rolled for it";
}

TEST_F(VIPParkCustomerTest, AtTheEndOfTheWayOutItAnnouncesItsDepartureEveryFrameAndStays)
{
    int departures = 0;
    eng::ScopedConnection despawn = vip->OnDespawn().Connect([&departures] { ++departures; });
    visitor->SwitchState<CustomerLeaveParkState>();
    RunFrames(2);  // no exit waypoints: the way out ends where it stands
    // The frame of the first announcement is left open; what counts is that each of the next five
    // frames adds exactly one.
    const int first = departures;
    EXPECT_GE(first, 1);
    RunFrames(5);
    EXPECT_EQ(departures, first + 5);
    EXPECT_TRUE(eng::Ref<VIPParkCustomer>(visitor).Get() != nullptr);
    EXPECT_FALSE(visitor->GetGameObject().IsDestroyed());
}

TEST_F(VIPParkCustomerTest, HiddenItForgetsItsRideAndSeatAndStopsTipping)
{
    offer->GiveRewards();
    // The reward assigned the ride without a seat. Seat assigns both, so the ride is given up
    // first and there is a seat for the hiding to forget.
    visitor->RemoveAttraction();
    ASSERT_TRUE(Seat(*vipRide, *visitor));
    visitor->SwitchState<CustomerLeaveParkState>();
    RunFrames(2);
    ASSERT_TRUE(visitor->IsTipping());

    // The ride, the seat and the tipping are checked before another frame runs, so hiding must
    // clear them at once.
    visitor->GetGameObject().SetActive(false);
    EXPECT_EQ(visitor->Attraction(), nullptr);
    EXPECT_EQ(visitor->SeatIndex(), -1);
    EXPECT_FALSE(visitor->IsTipping());
    const int piles = blocksMade;
    RunFor(2.5);
    EXPECT_EQ(blocksMade, piles);

    visitor->GetGameObject().SetActive(true);  // the next offer
    RunFrames(1);
    EXPECT_NE(dynamic_cast<VIPParkCustomerIdleState*>(Current()), nullptr);
    // The reward sends only a visitor without a ride. Had the old one been kept through the
    // hiding, it would stay at its spot.
    offer->GiveRewards();
    EXPECT_EQ(visitor->Attraction(), vipRide) << "with its old ride forgotten it is sent again";
}

}  // namespace
}  // namespace customers_test

// The VIP visitor of the shipped templates in the shipped park: it waves at its spot until its offer's reward, then
// walks to the bought carousel, rides it, leaves without being sick or stopping at a store, drops money pick-ups on
// its way and none while it waits, and at the end of the way out announces its departure instead of being removed.
#include "engine/scene/Engine.h"
#include "game/GameApp.h"
#include "game/framework/economy/EconomyRecords.h"
#include "game/framework/util/StateMachine.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/VIPParkCustomer.h"
#include "game/park/rides/AttractionController.h"
#include "game/player/carrying/CollectibleController.h"
#include "game/player/navigation/PathManager.h"
#include "game/player/navigation/PathWayPointController.h"
#include "game/services/offers/VIPCustomerController.h"
#include "game/services/offers/VIPCustomerManager.h"
#include "tests/support/GameScenario.h"
#include "tests/support/ShippedRides.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

namespace vip_run_test {
namespace {

// Plays one VIP visit in the shipped game and checks it from outside, through the state machine,
// the animator, the pick-ups lying about and the manager's despawn signal. A script first buys the
// ride; the test then sets up the manager and builds the offer and its visitor by hand. A snapshot
// of the pick-ups, taken before the visitor waits, is the baseline for both the waiting and the
// walking checks. Once the reward is given, the game advances one frame at a time so that states
// and new pick-ups can be recorded until the first departure signal.
class VIPRunTest : public eng::test::GameScenario {
protected:
    VIPRunTest()
    {
        CopyShipped({"start_order.json", "scenes", "templates", "records", "animators", "sounds", "services"});
    }

    /// Every pick-up lying in the park now.
    static std::set<const CollectibleController*> Pickups(eng::Engine& engine)
    {
        // Pick-ups are told apart by address, so two calls can be compared to see what appeared in
        // between.
        std::set<const CollectibleController*> all;
        for (const CollectibleController* pickup : engine.FindObjectsOfType<CollectibleController>()) {
            all.insert(pickup);
        }
        return all;
    }
};

TEST_F(VIPRunTest, WokenByItsOfferItRidesTheCarouselTipsOnItsWayAndStaysAtTheEndOfTheWayOut)
{
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(PlayScript(R"([{"at": 0.5, "walkTo": "First Ride Pay Area"}])"));
    eng::Engine& engine = App().GetEngine();
    // Nine seconds at 60 frames each: the walk starts at 0.5, which leaves about 8.5 seconds to
    // arrive and pay.
    engine.RunFrames(60 * 9);
    AttractionController* ride = eng::test::FindFirstRide(engine);
    ASSERT_NE(ride, nullptr);
    ASSERT_TRUE(ride->Unlocked());

    VIPCustomerManager* vip = VIPCustomerManager::Instance();
    ASSERT_NE(vip, nullptr);
    // With a single attraction on offer, the visitor's choice can be checked against this very
    // ride.
    vip->vipAttractions = {ride->attractionData};
    vip->pilesSpawnFrequency = 1.0f;
    vip->pilesSpawnNumber = 1.0f;
    vip->vipTipsAmount =
        IdleFramework::CurrencyAmount(IdleFramework::EconomyRecords::Of(engine).FindCurrency("money"), 5);

    // The offer's spot at the park's entrance, the visitor standing on it.
    PathManager* paths = PathManager::Instance();
    ASSERT_NE(paths, nullptr);
    // Calling front() on an empty list is undefined, so the test must stop here if there are no
    // waypoints.
    ASSERT_FALSE(paths->entranceWaypoints.empty());
    eng::GameObject& spot = engine.CreateGameObject("VIP Spot");
    spot.GetTransform().SetPosition(paths->entranceWaypoints.front()->Position());
    auto& offer = spot.AddComponent<VIPCustomerController>();
    eng::GameObject* made = App().Loader().Instantiate(engine, "VIPCustomer", &spot.GetTransform());
    ASSERT_NE(made, nullptr);
    auto* visitor = made->GetComponent<VIPParkCustomer>();
    ASSERT_NE(visitor, nullptr);
    // Offer and visitor point at each other, and both links are set before another frame runs.
    visitor->customerController = &offer;
    offer.vipParkCustomer = visitor;
    made->GetTransform().SetPosition(spot.GetTransform().Position());

    const std::set<const CollectibleController*> before = Pickups(engine);
    engine.RunFrames(60 * 3);
    StateMachine& machine = visitor->Machine();
    EXPECT_NE(dynamic_cast<VIPParkCustomerIdleState*>(machine.CurrentState()), nullptr);
    auto* animator = made->GetComponentInChildren<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Wave") << "it waves at its spot";
    EXPECT_EQ(Pickups(engine), before) << "no tips while it waits to be woken";

    int departures = 0;
    // The counter is declared before the connection, so it outlives the lambda that holds it by
    // reference.
    eng::ScopedConnection despawn = vip->OnDespawn().Connect([&departures] { ++departures; });
    // No frame runs between this call and the next check, so the ride must be chosen within the
    // call itself.
    offer.GiveRewards();
    EXPECT_EQ(visitor->Attraction(), ride);

    std::set<std::string> seen;
    std::set<const CollectibleController*> tips;
    // Watches for the visitor's removal, which the raw pointer could not reveal.
    const eng::Ref<VIPParkCustomer> alive(visitor);
    // Gives up after 9000 frames, or 150 seconds; the departure check after the loop then fails.
    for (int frame = 0; frame < 60 * 150 && departures == 0; ++frame) {
        engine.RunFrames(1);
        ASSERT_NE(alive.Get(), nullptr);
        if (const State* current = machine.CurrentState()) {
            // Dereferencing gives the state's dynamic type, so the later lookups match exact
            // classes.
            seen.insert(typeid(*current).name());
        }
        // Looked up every frame, since a tip may be gone again before the walk ends.
        for (const CollectibleController* pickup : Pickups(engine)) {
            if (before.count(pickup) == 0) {
                tips.insert(pickup);
            }
        }
    }
    ASSERT_GT(departures, 0) << "it has reached the end of the way out";
    EXPECT_NE(animator->GetCurrentStateInfo().name, "Wave");
    for (const char* state : {typeid(CustomerQueueState).name(), typeid(CustomerGoToAttractionState).name(),
                              typeid(CustomerRidingAttactionState).name(), typeid(CustomerLeaveParkState).name()}) {
        EXPECT_EQ(seen.count(state), 1u) << state;
    }
    for (const char* state : {typeid(CustomerPukeState).name(), typeid(CustomerWaitingForFoodState).name(),
                              typeid(CustomerGoToToiletState).name()}) {
        EXPECT_EQ(seen.count(state), 0u) << state;
    }
    EXPECT_GE(ride->CyclesRun(), 1);
    EXPECT_FALSE(tips.empty()) << "money pick-ups dropped on its way";

    const int first = departures;
    engine.RunFrames(10);
    ASSERT_NE(alive.Get(), nullptr) << "not removed: its offer withdraws it";
    // The signal repeats every frame while the visitor stands at the end: a count of 1 must become
    // 11 after ten frames.
    EXPECT_EQ(departures, first + 10);
    EXPECT_NE(dynamic_cast<CustomerLeaveParkState*>(machine.CurrentState()), nullptr);
    ExpectNoWarnings();
}

}  // namespace
}  // namespace vip_run_test

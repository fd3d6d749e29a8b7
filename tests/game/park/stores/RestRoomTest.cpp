// Rest rooms and sickness: the uses until a room is dirty, its cleaning, the mess that blocks its ride's counter
// until it is gone and pays its whole fee, and where a sick rider goes.
#include "game/framework/save/SavedEntityData.h"
#include "game/park/restrooms/PukeController.h"
#include "game/park/restrooms/PukeMoneyGenerator.h"
#include "game/park/restrooms/ToiletManager.h"
#include "game/player/carrying/CurrencyCollectAnimation.h"
#include "game/progression/tutorial/OnboardingManager.h"
#include "tests/game/park/stores/StoreFixture.h"

#include <gtest/gtest.h>

namespace stores_test {
namespace {

// Plays rest room visits, cleaning and ride sickness over simulated time, and checks which state
// each customer is sent to. Visit and ArriveAtDoor take a customer from the line to the door of a
// room built by MakeToilet, while MakeMess lays a mess with a fee at a ride. Customers are mostly
// held with HoldStates, so a requested state can be read before it acts. The player cleans by
// standing still in an area while time runs, so the waits in the tests are chosen around the
// cleaning times set in the helpers.
class RestRoomTest : public StoreFixture {
protected:
    /// A customer of the rest room's line, served by its counter and at its door.
    ParkCustomer& Visit(ToiletController& toilet, const std::string& name)
    {
        // The customer gets the counter as its task and then joins the line, but is not yet
        // accepted: the test calls TryAssignTask on the counter itself, to see whether the room
        // takes it.
        ParkCustomer& visitor = MakeCustomer(name);
        HoldStates(visitor);
        visitor.TryAssignTask(*toilet.TicketController());
        toilet.QueueController()->AddCustomer(visitor);
        return visitor;
    }
    /// The door sees the customer arrive.
    void ArriveAtDoor(ToiletController& toilet, ParkCustomer& visitor)
    {
        eng::GameObject& object = visitor.GetGameObject();
        object.AddComponent<InteractionActor>().actorType = InteractionActorType::Customer;
        // The door's area admits actors of the Customer type only, so the visitor needs both that
        // type and a collider. It is moved last, when both are in place.
        object.AddComponent<eng::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        object.GetTransform().SetPosition(toilet.ToiletDetector()->GetTransform().Position());
    }

    /// A mess at the ride's sickness spot with a fee of `fee` money, the player's collect stack its target.
    PukeController& MakeMess(AttractionController& ride, double fee)
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& spot = Create("Sick Spot", &ride.GetTransform());
        spot.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        ride.pukeParentTransform = &spot;
        eng::GameObject& object = Create("Mess", &spot.GetTransform());
        object.GetTransform().SetPosition(spot.GetTransform().Position());
        auto& mess = AddArea<PukeController>(object);
        // One second of cleaning, done once. The tests rely on it: at 0.5 s the mess is partly
        // shrunk, at 1.1 s it is cleaned.
        mess.timeout = 1.0f;
        mess.repeats = false;
        mess.content = &Create("Puddle", &object.GetTransform());
        auto& reward = Create("Fee", &object.GetTransform()).AddComponent<PukeMoneyGenerator>();
        reward.moneyResourceType = money;
        reward.feeValue = Amount(fee);
        reward.animation = std::make_shared<CurrencyCollectAnimation>();
        // The pieces are made with a value of 0.0, so the money that arrives has to come from
        // feeValue and not from the blocks themselves.
        reward.CreateInstance([this] { return &MakeBlock(0.0, "Piece"); });
        mess.pukeResourceGenerator = &reward;
        // The ride gets the mess last, when its content and its fee generator are already set.
        ride.TryAssignPuke(&mess);
        return mess;
    }
};

TEST_F(RestRoomTest, TheFifthUseMakesTheRoomDirtyAndTheSixthCustomerWaitsUntilItIsCleaned)
{
    ToiletController& toilet = MakeToilet();
    // Called after the room exists, so that FindDirtyToilet can return it further down.
    Create("Rest Rooms").AddComponent<ToiletManager>().CollectToilets();
    RunFrames(1);
    EXPECT_FALSE(toilet.GetToiletCleaningDetector()->GetGameObject().ActiveSelf()) << "clean: no cleaning area";
    int dirtied = 0;
    const eng::ScopedConnection heard = toilet.OnToiletDirty().Connect([&](ToiletController&) { ++dirtied; });
    for (int use = 1; use <= 5; ++use) {
        SCOPED_TRACE(use);
        ParkCustomer& visitor = Visit(toilet, "Visitor " + std::to_string(use));
        ASSERT_TRUE(toiletHost->TryAssignTask(visitor));
        EXPECT_TRUE(Switching<CustomerGoToToiletState>(visitor));
        // An index of -1 means the visitor is no longer in line: it leaves the queue when the
        // counter accepts it, before it reaches the door.
        EXPECT_EQ(toilet.QueueController()->GetCustomerQueueIndex(visitor), -1);
        ArriveAtDoor(toilet, visitor);
        RunFrames(3);
        EXPECT_TRUE(Switching<CustomerUsingToiletState>(visitor));
        // The extra 0.1 s puts the check past the end of the use instead of right on it.
        RunFor(toilet.toiletTime + 0.1);
        EXPECT_TRUE(Switching<CustomerLeaveParkState>(visitor));
        EXPECT_FALSE(toilet.IsOccupied());
        // Uses 1 to 4 leave the room clean; the fifth makes it dirty.
        EXPECT_EQ(toilet.IsClean(), use < 5);
        // Removes the visitor with its collider, so the next one finds nobody standing at the
        // door.
        engine.Destroy(visitor.GetGameObject());
    }
    // The listener was connected before the first use, so a signal on any of the four earlier uses
    // would be counted too.
    EXPECT_EQ(dirtied, 1);
    EXPECT_TRUE(toilet.unavailable.Get()->ActiveSelf()) << "the dirty look";
    ASSERT_TRUE(toilet.GetToiletCleaningDetector()->GetGameObject().ActiveSelf());
    EXPECT_EQ(ToiletManager::Instance()->FindDirtyToilet(), &toilet);
    EXPECT_TRUE(toilet.CanTakeCustomer()) << "a dirty rest room is still chosen: its customers queue";

    ParkCustomer& sixth = Visit(toilet, "Sixth");
    EXPECT_FALSE(toiletHost->TryAssignTask(sixth));
    RunFor(5.0);
    EXPECT_FALSE(toiletHost->TryAssignTask(sixth)) << "still dirty";

    // The player cleans it by standing in the cleaning area for its time.
    Player().MoveTo(toilet.GetToiletCleaningDetector()->GetTransform().Position());
    // Cleaning takes 1.5 s in this fixture: after 1.0 s the room must still be dirty, and after
    // 1.7 s it must be clean.
    Player().StandStill();
    RunFor(1.0);
    EXPECT_FALSE(toilet.IsClean());
    RunFor(0.7);
    EXPECT_TRUE(toilet.IsClean());
    EXPECT_EQ(toilet.CurrentNumOfUses(), 0.0f);
    EXPECT_FALSE(toilet.unavailable.Get()->ActiveSelf());
    EXPECT_FALSE(toilet.GetToiletCleaningDetector()->GetGameObject().ActiveSelf());
    // The same customer that was refused twice is now accepted, without joining the line again.
    EXPECT_TRUE(toiletHost->TryAssignTask(sixth));
}

TEST_F(RestRoomTest, ARoomComesBackAsSavedOnceTaughtAndOneUseFromDirtyBefore)
{
    ToiletController& toilet = MakeToilet();
    Create("Tutorial").AddComponent<OnboardingManager>();
    RunFrames(1);
    EntitySaveSystem::SavedEntityData bag;
    bag.SetValue(ToiletController::kIsCleanKey, true);
    // The bag says clean with 2 uses. Before the milestone the load gives 4 instead, so a single
    // further use reaches the limit of five; after it the same bag gives 2.
    bag.SetValue(ToiletController::kCurrentNumOfUsesKey, 2.0f);
    toilet.LoadSavedState(bag);
    EXPECT_EQ(toilet.CurrentNumOfUses(), 4.0f) << "before the rest room is taught";

    OnboardingManager::Instance()->SetTag(ToiletController::kBathroomMilestone, true);
    toilet.LoadSavedState(bag);
    EXPECT_EQ(toilet.CurrentNumOfUses(), 2.0f);
    EXPECT_TRUE(toilet.IsClean());
    int dirtied = 0;
    // Connected before the next load, because the signal is raised during LoadSavedState itself.
    const eng::ScopedConnection heard = toilet.OnToiletDirty().Connect([&](ToiletController&) { ++dirtied; });
    bag.SetValue(ToiletController::kIsCleanKey, false);
    bag.SetValue(ToiletController::kCurrentNumOfUsesKey, 9.0f);
    toilet.LoadSavedState(bag);
    EXPECT_EQ(dirtied, 1) << "more uses than the room takes: dirty, and its cleaners are told";
    EXPECT_FALSE(toilet.IsClean());
    EXPECT_TRUE(toilet.GetToiletCleaningDetector()->GetGameObject().ActiveSelf());
}

TEST_F(RestRoomTest, AMessBlocksItsRideUntilItIsGoneAndItsWholeFeeArrives)
{
    // A fee and the number of pieces it is paid in. Only a row with more than one piece is checked
    // for a mess that lies on after cleaning; with one piece or none it may be gone by then.
    struct Row {
        double fee;
        int pieces;  ///< flights of 0.1 s apiece
    };
    for (const Row row : {Row{25.0, 10}, Row{3.0, 1}, Row{0.0, 0}}) {
        SCOPED_TRACE(row.fee);
        AttractionController& ride = MakeRide("Ride " + std::to_string(row.fee));
        auto& host = Create("Counter", &ride.GetTransform()).AddComponent<AttractionHostController>();
        // The counter and the ride share one queue, so the customer added to the ride's line below
        // is also in the counter's.
        host.queueController = ride.queueController.Get();
        PukeController& mess = MakeMess(ride, row.fee);
        ParkCustomer& sick = MakeCustomer("Sick");
        HoldStates(sick);
        ASSERT_TRUE(sick.TryAssignAttraction(ride));
        sick.PlacePuke(mess);
        EXPECT_EQ(ride.CurrentPuke(), &mess);
        int cleaned = 0;
        const eng::ScopedConnection heard = ride.OnPukeCleaned().Connect([&] { ++cleaned; });

        // A customer at the ride's counter: the counter's clock does not run while the mess lies.
        ParkCustomer& waiting = MakeCustomer("Waiting");
        HoldStates(waiting);
        waiting.TryAssignTask(*ride.GetTicketController());
        ride.queueController.Get()->AddCustomer(waiting);
        host.AddCustomer(waiting);
        // The machine is held, so it is switched on for a single frame to enter the requested
        // state, then held again so that the customer stays at the counter.
        waiting.Machine().ChangeState<CustomerRequestServiceState>();
        waiting.Machine().SetEnabled(true);
        RunFrames(1);
        HoldStates(waiting);

        // The balance carries over from row to row, so the fee is measured as a difference.
        const double before = Money();
        const glm::vec3 at = mess.GetTransform().Position();
        Player().MoveTo(at + glm::vec3(0.0f, 0.0f, 0.5f));  // along the mess: it faces it
        Player().StandStill();
        // This counter has no trigger area, so the player is set as its actor by hand. With an
        // actor and a waiting customer present, the mess is what keeps the timer off.
        host.SetCurrentActor(Player().actor);
        EXPECT_FALSE(host.TimerEnabled()) << "the mess blocks the counter";
        RunFor(0.5);
        EXPECT_LT(mess.Content()->GetTransform().LocalScale().x, 1.0f) << "it shrinks while cleaned";
        // The mess may be destroyed during the next wait, so it is looked at through a Ref
        // afterwards and not through the plain reference.
        const eng::Ref<PukeController> held(&mess);
        RunFor(0.6);
        EXPECT_EQ(cleaned, 1);
        if (row.pieces > 1) {
            ASSERT_NE(held.Get(), nullptr) << "it lies until its fee has landed";
            EXPECT_TRUE(held.Get()->Cleaned());
            EXPECT_FALSE(held.Get()->Content()->ActiveSelf()) << "hidden meanwhile";
            EXPECT_FALSE(host.TimerEnabled());
        }
        // Leaves ample time for the last pieces: ten flights of 0.1 s take 1 s even one after
        // another.
        RunFor(3.0);
        EXPECT_EQ(ride.CurrentPuke(), nullptr) << "gone";
        // This test makes no ToiletManager, so a null instance counts as zero messes.
        EXPECT_EQ(ToiletManager::Instance() != nullptr ? ToiletManager::Instance()->PukeCount() : 0, 0);
        EXPECT_DOUBLE_EQ(Money() - before, row.fee) << "every piece of the fee";
        EXPECT_TRUE(host.TimerEnabled()) << "the counter serves again";
        // The player steps away before the ride goes, since the next row lays its mess at the same
        // place.
        Player().MoveTo(kOutside);
        engine.Destroy(ride.GetGameObject());
        engine.Destroy(waiting.GetGameObject());
        engine.Destroy(sick.GetGameObject());
        RunFrames(2);
    }
}

TEST_F(RestRoomTest, APlayerBesideTheMessNotFacingAlongItDoesNotClean)
{
    AttractionController& ride = MakeRide();
    PukeController& mess = MakeMess(ride, 5.0);
    // The player is within the 1 m reach of the area, so only its facing can stop the cleaning.
    // The offset is about 0.632 long, and 0.2 / 0.632 gives the 0.32; straight along the mess, as
    // in the test above, the value is 1.
    Player().MoveTo(mess.GetTransform().Position() + glm::vec3(0.6f, 0.0f, 0.2f));  // |f . d| about 0.32
    Player().StandStill();
    // Twice the cleaning time, so a mess that could be cleaned from here would be gone.
    RunFor(2.0);
    EXPECT_EQ(mess.Content()->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FALSE(mess.Cleaned());
    EXPECT_NE(ride.CurrentPuke(), nullptr);
}

TEST_F(RestRoomTest, ASickRiderGoesToTheSpotAndLeavesWhereAMessLiesAlready)
{
    AttractionController& ride = MakeRide();
    eng::GameObject& spot = Create("Sick Spot", &ride.GetTransform());
    spot.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    ride.pukeParentTransform = &spot;

    ParkCustomer& first = MakeCustomer("First");
    ASSERT_TRUE(first.TryAssignAttraction(ride));
    first.SwitchState<CustomerPukeState>();
    RunFrames(2);
    auto& sickness = first.Machine().GetState<CustomerPukeState>();
    EXPECT_EQ(first.Machine().CurrentState(), &sickness);
    // Puts the rider at the spot directly instead of waiting for it to walk there.
    first.GetTransform().SetPosition(spot.GetTransform().Position());
    RunFrames(2);
    EXPECT_TRUE(sickness.HasPuked()) << "at a free spot it is sick";

    // Its mess lies at the spot now; the next sick rider sent there leaves.
    first.PlacePuke(Create("Mess", &spot.GetTransform()).AddComponent<PukeController>());
    ParkCustomer& second = MakeCustomer("Second");
    ASSERT_TRUE(second.TryAssignAttraction(ride));
    second.SwitchState<CustomerPukeState>();
    RunFrames(1);
    HoldStates(second);  // it would be gone by the next frame: the park has no exit path here
    EXPECT_TRUE(Switching<CustomerLeaveParkState>(second));
    // The second rider was turned away on entering the state, so it leaves without having been
    // sick.
    EXPECT_FALSE(second.Machine().GetState<CustomerPukeState>().HasPuked());
    // Held before FinishPuke, so the state that call requests can still be read on the next line.
    HoldStates(first);
    first.FinishPuke();
    EXPECT_TRUE(Switching<CustomerLeaveParkState>(first)) << "the end of its sickness sends it out";
}

}  // namespace
}  // namespace stores_test

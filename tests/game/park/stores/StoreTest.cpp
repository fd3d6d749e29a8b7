// Food stores: refilling the stock from a carried stack, the gauge, the counter that serves one customer at a time
// while there is stock, and the stock gate before the food cart has been taught.
#include "game/framework/save/SavedEntityData.h"
#include "game/park/stores/StoreManager.h"
#include "game/progression/tutorial/OnboardingManager.h"
#include "tests/game/park/stores/StoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace stores_test {
namespace {

// Runs food stores through the moves of a park: stock goes from a supplier or the player's back to
// the storage, and from there to customers, who pay at the counter first. Most tests build a store
// with MakeStore, act on it by hand or by placing the player, and check the amount, the signals
// and the customers' states. Tests that need a store chosen for a customer add a StoreManager and
// call CollectStores once the store is built. The last test checks only RollChance.
class StoreTest : public StoreFixture {};

TEST_F(StoreTest, RefillsCountTheItemsStillFlyingAgainstTheMaximum)
{
    // One refill: the stock at the start, the items carried and what is left of both. Here
    // leftOnBack is carried less what the store took, as in 4 - (5 - 3) = 2.
    struct Row {
        const char* name;
        float stock;
        int carried;
        bool otherFood;
        float expected;
        int leftOnBack;
    };
    // The second row is the telling one. With 3 of 5 in stock and a step every frame, all four
    // items would leave before the first lands 0.4 s later if only landed items counted. Counting
    // those in flight stops it after two.
    const std::vector<Row> rows = {
        {"an empty store takes all three", 0, 3, false, 3, 0},
        {"three in flight at once stop at the maximum", 3, 4, false, 5, 2},
        {"one short of full takes one", 4, 5, false, 5, 4},
        {"a full store takes none", 5, 2, false, 5, 2},
        {"another food is refused", 0, 2, true, 0, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StoreController& store = MakeStore(row.stock);
        StoreStorageController& storage = *store.StorageController();
        // In the last row the items are wood, so their type differs from the storage's foodType.
        Carry(row.carried, row.otherFood ? wood : food);
        int added = 0;
        const eng::ScopedConnection counting = storage.OnStockAdded().Connect([&] { ++added; });
        Player().MoveTo(storage.GetTransform().Position());
        Player().StandStill();
        int mostInFlight = 0;
        // The amount is sampled after each frame, because a brief overshoot would not show in the
        // final value.
        float highest = storage.CurrentAmount();
        for (int frame = 0; frame < 120; ++frame) {
            RunFrames(1);
            mostInFlight = std::max(mostInFlight, storage.ItemsInFlight());
            highest = std::max(highest, storage.CurrentAmount());
        }
        EXPECT_EQ(storage.CurrentAmount(), row.expected);
        EXPECT_LE(highest, storage.MaxAmount()) << "never above the maximum, not even for a frame";
        EXPECT_EQ(Player().player->CarryStack()->Count(), row.leftOnBack);
        // One signal for each item that lands: going from 3 to 5 gives two.
        EXPECT_EQ(added, static_cast<int>(row.expected - row.stock));
        EXPECT_EQ(storage.IsFull(), row.expected == storage.MaxAmount());
        // A row that takes fewer than two items can never have two in the air, so it is left out
        // of this check.
        if (row.expected - row.stock >= 2) {
            EXPECT_GE(mostInFlight, 2) << "items left faster than they landed";
        }
        Player().MoveTo(kOutside);
        // The player and its back are kept for the next row. The blocks are destroyed first and
        // the list cleared after, since the loop reads it.
        for (const eng::Ref<ResourceController>& left : Player().player->CarryStack()->items) {
            engine.Destroy(left.Get()->GetGameObject());
        }
        Player().player->CarryStack()->items.clear();
        engine.Destroy(store.GetGameObject());
        RunFrames(2);
    }
}

TEST_F(StoreTest, TheSupplierHandsOutFoodWhileTheBackHasRoomForItAndWhatIsFlying)
{
    // With a timeout of 0 the supplier steps every frame, so three blocks are in the air before
    // one lands. The back is still empty then, and only counting the flying blocks keeps it from
    // making a fourth.
    StoreSupplierController& supplier = AddSupplier({0.0f, 0.0f, 10.0f}, InteractionActorType::Player, 0.0f, 0.0);
    eng::GameObject& object = supplier.GetGameObject();
    // The first call of Player in this test, as it has to be for the size of 3 to count.
    ResourceStackController& back = *Player(3).player->CarryStack();
    Player().MoveTo(object.GetTransform().Position());
    Player().StandStill();
    RunFor(2.0);
    EXPECT_EQ(back.Count(), 3);
    EXPECT_EQ(blocksMade, 3) << "no block made beyond the room on the back";
    for (const eng::Ref<ResourceController>& item : back.items) {
        EXPECT_TRUE(item.Get()->IsResourceType(food.get()));
    }
}

TEST_F(StoreTest, TheGaugeLightsTheShareOfTheStockRoundedUp)
{
    StoreController& store = MakeStore(3.0f);
    StoreStorageController& storage = *store.StorageController();
    eng::GameObject& gaugeObject = Create("Gauge", &storage.GetTransform());
    auto& gauge = gaugeObject.AddComponent<FoodmeterController>();
    gauge.onMat = Named("On");
    gauge.offMat = Named("Off");
    for (int i = 0; i < 5; ++i) {
        gauge.renderers.emplace_back(&Create("Lamp", &gaugeObject.GetTransform()).AddComponent<eng::MeshRenderer>());
    }
    // Counts afresh at each call by material name, so it shows what the lamps look like at that
    // moment.
    auto lit = [&] {
        return std::count_if(gauge.renderers.begin(), gauge.renderers.end(),
                             [](const auto& lamp) { return lamp.Get()->GetMaterial().name == "On"; });
    };
    RunFrames(1);
    EXPECT_EQ(lit(), 3);
    EXPECT_EQ(gauge.renderers[3].Get()->GetMaterial().name, "Off") << "the lamps light from the first";
    // No frame runs before the next check: the gauge follows the storage's own calls at once.
    storage.RemoveFromStorage(2.0f);
    EXPECT_EQ(lit(), 1);
    // Writing the field directly bypasses those calls, so the gauge is updated by hand. Of 5
    // lamps, 0.5 / 5 is half a lamp, which rounds up to 1.
    storage.currentAmount = 0.5f;
    gauge.UpdateMeter();
    EXPECT_EQ(lit(), 1) << "any stock lights a lamp";
    storage.EmptyStock();
    EXPECT_EQ(lit(), 0);
    storage.FillStock();
    EXPECT_EQ(lit(), 5);
}

TEST_F(StoreTest, TheCounterServesOneCustomerAtATimeWhileThereIsStockAndEachPays)
{
    StoreController& store = MakeStore(0.0f);
    StoreManager& stores = Create("Stores").AddComponent<StoreManager>();
    stores.CollectStores();
    auto& ticket = *static_cast<StoreTicketController*>(store.TicketController());
    CustomerQueueController& queue = *store.QueueController();
    int paid = 0;
    // Connected to the counter, not the store, because the customer pays when the counter gives it
    // its task, before it gets any food.
    const eng::ScopedConnection paying = storeHost->OnCustomerAssignedTask().Connect([&] { ++paid; });

    ParkCustomer& first = MakeCustomer("First");
    ParkCustomer& second = MakeCustomer("Second");
    ASSERT_TRUE(stores.AssignCustomerToStore(first));
    ASSERT_TRUE(stores.AssignCustomerToStore(second));
    EXPECT_TRUE(first.IsHungry()) << "sent to a store without stock";
    RunFrames(1);
    // The ticket is asked directly. Without stock it sends the customer to wait and leaves its
    // host null.
    ticket.TryAssignCustomerToHost(first);
    RunFrames(1);
    EXPECT_TRUE(Switching<CustomerWaitState>(first)) << "no stock: nobody goes to the counter";
    EXPECT_EQ(first.Host(), nullptr);

    // Filling the stock clears the hunger and moves the line on within this call, without a frame
    // in between.
    store.StorageController()->FillStock();
    EXPECT_FALSE(first.IsHungry());
    EXPECT_TRUE(Switching<CustomerQueueState>(first)) << "the refill wakes the line";
    ticket.TryAssignCustomerToHost(first);
    EXPECT_EQ(first.Host(), storeHost);

    storeHost->AddCustomer(first);
    // Ends the counter's wait by hand, so the test does not depend on how long its timer runs.
    storeHost->OnTimeout();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(store.CurrentCustomer(), &first);
    EXPECT_TRUE(Switching<CustomerWaitingForFoodState>(first));
    // After paying, the customer is out of the line but occupies the store, which is why the
    // second one is refused next.
    EXPECT_EQ(queue.GetCustomerQueueIndex(first), -1);
    EXPECT_FALSE(storeHost->TryAssignTask(second)) << "the store serves its customer first";
    EXPECT_TRUE(storeHost->TryAssignTask(first)) << "its own customer is accepted again";

    // At the serving spot: served for storeTime, then out of the park with one unit less.
    first.GetTransform().SetPosition(store.GetCustomerDetector()->GetTransform().Position());
    first.GetGameObject().AddComponent<InteractionActor>().actorType = InteractionActorType::Customer;
    first.GetGameObject().AddComponent<eng::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    // Held so that the request to leave the park can be read after serving.
    HoldStates(first);
    // Gives the serving spot time to notice the customer. It has to be shorter than storeTime, or
    // serving would be over before the check.
    RunFor(0.5);
    EXPECT_TRUE(store.IsServing());
    RunFor(store.storeTime);
    EXPECT_FALSE(store.IsServing());
    EXPECT_FALSE(store.IsOccupied());
    // The refill gave 5 and one serving takes 1.
    EXPECT_EQ(store.StorageController()->CurrentAmount(), 4.0f);
    EXPECT_TRUE(Switching<CustomerLeaveParkState>(first));
    EXPECT_TRUE(storeHost->TryAssignTask(second));
    EXPECT_EQ(store.CurrentCustomer(), &second);
}

TEST_F(StoreTest, BeforeTheFoodCartIsTaughtTheStockIsOneAfterEveryLoadAndNeverTaken)
{
    StoreController& store = MakeStore(0.0f);
    StoreStorageController& storage = *store.StorageController();
    Create("Tutorial").AddComponent<OnboardingManager>();
    // The same saved amount of 4 is loaded twice: before the milestone it becomes 1, after it 4.
    EntitySaveSystem::SavedEntityData bag;
    bag.SetValue(StoreStorageController::kCurrentAmountKey, 4.0f);
    storage.LoadSavedState(bag);
    EXPECT_EQ(storage.CurrentAmount(), 1.0f);
    // Before the milestone the removal changes nothing; the same call after it takes one unit.
    storage.RemoveFromStorage(1.0f);
    EXPECT_EQ(storage.CurrentAmount(), 1.0f);

    OnboardingManager::Instance()->SetTag(StoreStorageController::kFoodCartMilestone, true);
    storage.LoadSavedState(bag);
    EXPECT_EQ(storage.CurrentAmount(), 4.0f);
    storage.RemoveFromStorage(1.0f);
    EXPECT_EQ(storage.CurrentAmount(), 3.0f);
    int emptied = 0;
    // Connected before the load, since the signal comes from LoadSavedState.
    const eng::ScopedConnection heard = storage.OnStockEmpty().Connect([&](StoreStorageController&) { ++emptied; });
    bag.SetValue(StoreStorageController::kCurrentAmountKey, 0.0f);
    storage.LoadSavedState(bag);
    EXPECT_EQ(emptied, 1) << "an empty store is announced when it loads";
}

TEST_F(StoreTest, AStoreWithoutAServicePointIsNeverChosen)
{
    StoreController& store = MakeStore();
    // Taken away before CollectStores, so the manager never sees this store with a service point.
    store.ticketController.Reset();
    StoreManager& stores = Create("Stores").AddComponent<StoreManager>();
    stores.CollectStores();
    ParkCustomer& customer = MakeCustomer();
    EXPECT_FALSE(stores.WillCustomerGoToStore());
    EXPECT_FALSE(stores.AssignCustomerToStore(customer));
    // The refused customer is left without a task, so it can still be sent elsewhere.
    EXPECT_EQ(customer.Task(), nullptr);
}

TEST_F(StoreTest, RollsOfAWholePercentPassAsOftenAsTheChanceSays)
{
    // A chance in percent and the range of passes allowed in 1000 rolls.
    struct Row {
        float chance;
        int least;
        int most;
    };
    // The ends are exact: at 0 no roll may pass and at 100 none may fail. A chance of 1 should
    // give about 10 passes and 50 about 500, so those rows allow some spread.
    for (const Row row : {Row{0, 0, 0}, Row{1, 1, 40}, Row{50, 420, 580}, Row{100, 1000, 1000}}) {
        SCOPED_TRACE(row.chance);
        // Seeded again for each row, so a row's result does not depend on the rows before it.
        engine.SharedRandom().Seed(7);
        int passed = 0;
        for (int i = 0; i < 1000; ++i) {
            passed += RollChance(row.chance) ? 1 : 0;
        }
        EXPECT_GE(passed, row.least);
        EXPECT_LE(passed, row.most);
    }
}

}  // namespace
}  // namespace stores_test

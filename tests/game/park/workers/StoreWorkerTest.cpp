// Store workers: the supplier-to-store loop and the store station's dispatch.
#include "game/park/stores/StoreManager.h"
#include "game/park/workers/StoreWorker.h"
#include "tests/game/park/stores/StoreFixture.h"
#include "tests/game/park/workers/WorkerFixture.h"

#include <gtest/gtest.h>

namespace workers_test {
namespace {

// Supplier and store storage both need this mask, since a worker has to be accepted at each end of
// its loop.
constexpr InteractionActorType kCarriers = InteractionActorType::Player | InteractionActorType::Worker;

/// A food store and the park's supplier 20 m from it, both open to workers; a store station between them.
class StoreWorkerTest : public WorkerFixtureOf<stores_test::StoreFixture> {
protected:
    // The store is made with 5 as its second value, the amount at which the first test expects it
    // to be full. Its storage area is then opened to workers.
    StoreController& OpenStore(float stock, const glm::vec3& at = {0.0f, 0.0f, 30.0f})
    {
        StoreController& store = MakeStore(stock, 5.0f);
        store.GetTransform().SetPosition(at);
        store.StorageController()->GetGameObject().GetComponent<InteractionTrigger>()->actorType = kCarriers;
        return store;
    }

    // Also creates the StoreManager, so a test must call this before it uses `stores` to collect
    // the stores.
    void MakeSupplier()
    {
        eng::Engine::Batch batch(engine);
        supplier = &AddSupplier({0.0f, 0.0f, 10.0f}, kCarriers, 0.3f, 1.0);  // a step every 0.3 s at first
        stores = &Create("Stores").AddComponent<StoreManager>();
    }

    StoreSupplierController* supplier = nullptr;
    StoreManager* stores = nullptr;
};

TEST_F(StoreWorkerTest, AWorkerFillsAnEmptyStoreInTwoTripsKeepsWhatDidNotFitAndGoesBackIdle)
{
    StoreController& store = OpenStore(0.0f);
    MakeSupplier();
    stores->CollectStores();
    auto& station = MakeStation<StoreWorkerStationController>({0.0f, 0.0f, 0.0f});
    StoreWorker& worker = MakeWorker<StoreWorker>(station);
    RunFrames(2);
    // 2 + 0.5 * (4 - 2) = 3 items a load, so an empty store that takes 5 needs two trips: 3 items,
    // then 2 of the next 3, with 1 left on the stack.
    ASSERT_EQ(worker.StackController()->Size(), 3) << "the WorkerManager's stack at efficiency 0.5";
    EXPECT_FLOAT_EQ(worker.moveSpeed, 3.0f);
    EXPECT_EQ(station.EmptyStoreCount(), 1);
    EXPECT_EQ(worker.CurrentStoreController(), &store) << "sent at once to the empty store";

    StoreStorageController& storage = *store.StorageController();
    int trips = 0;
    float before = storage.CurrentAmount();
    bool wasRefilling = false;
    const bool done = RunUntil(
        [&] {
            // A trip is counted when the worker leaves the refill state, so the many frames spent
            // inside it count once.
            const bool refilling = In<StoreWorkerRefillStoreState>(worker);
            if (wasRefilling && !refilling) {
                ++trips;
            }
            wasRefilling = refilling;
            // Idle alone is not enough: the worker must also have let go of the store, and items
            // still in flight must have landed before the amount is compared.
            return Idle(worker) && worker.CurrentStoreController() == nullptr && storage.ItemsInFlight() == 0;
        },
        120.0);
    // On failure the message names the state the worker stopped in.
    ASSERT_TRUE(done) << "the worker is stuck in " << typeid(*worker.GetStateMachine()->CurrentState()).name();
    EXPECT_EQ(trips, 2);
    EXPECT_LT(before, storage.CurrentAmount());
    EXPECT_FLOAT_EQ(storage.CurrentAmount(), 5.0f);
    EXPECT_EQ(worker.StackController()->Count(), 1) << "the third item of the second load did not fit";
    EXPECT_TRUE(RunUntil([&] { return AtHome(worker); }, 20.0));

    // Emptied again, it goes again: the one item it kept plus two more.
    storage.EmptyStock();
    RunFrames(2);
    EXPECT_EQ(worker.CurrentStoreController(), &store);
    // One kept item does not send the worker straight to the store; it tops up its stack at the
    // supplier first.
    EXPECT_TRUE(In<StoreWorkerGatherState>(worker));
}

TEST_F(StoreWorkerTest, TheStationSendsOneFreeWorkerPerEmptyStoreAndNobodyWhileNoneIsHired)
{
    StoreController& first = OpenStore(0.0f, {-10.0f, 0.0f, 30.0f});
    StoreController& second = OpenStore(0.0f, {10.0f, 0.0f, 30.0f});
    // Stock 2 still leaves room for more, so this store is listed with the two empty ones. It
    // comes last, and no worker is left for it.
    OpenStore(2.0f, {0.0f, 0.0f, 40.0f});
    MakeSupplier();
    stores->CollectStores();
    // The station starts unhired. Workers can be attached to it all the same, and the 10 frames
    // below give it time to show that it sends none of them.
    auto& station = MakeStation<StoreWorkerStationController>({0.0f, 0.0f, 0.0f}, false);
    StoreWorker& one = MakeWorker<StoreWorker>(station, {-1.0f, 0.0f, 0.0f});
    StoreWorker& two = MakeWorker<StoreWorker>(station, {1.0f, 0.0f, 0.0f});
    RunFrames(10);
    EXPECT_EQ(station.EmptyStoreCount(), 3) << "every store is listed";
    EXPECT_EQ(one.CurrentStoreController(), nullptr) << "not hired yet";
    EXPECT_EQ(two.CurrentStoreController(), nullptr);

    station.Unlockable()->SetUnlocked(true);
    // Both workers are sent within this one frame, in order: the first to the first store, the
    // second to the second.
    RunFrames(1);
    EXPECT_EQ(one.CurrentStoreController(), &first);
    EXPECT_EQ(two.CurrentStoreController(), &second) << "a second worker for the second store in the same frame";
    // The store is assigned one frame before the test expects the gather state.
    RunFrames(1);
    EXPECT_TRUE(In<StoreWorkerGatherState>(one));
    EXPECT_TRUE(In<StoreWorkerGatherState>(two));
}

}  // namespace
}  // namespace workers_test

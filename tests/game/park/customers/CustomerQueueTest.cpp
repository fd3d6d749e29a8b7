// The entrance queue: its capacity taken from the park, and its arrivals at the park's pace up to the park's cap.
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "game/framework/util/ListExtension.h"
#include "game/framework/util/StateMachine.h"
#include "game/park/ParkComponents.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerManager.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/CustomerTaskController.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace customers_test {
namespace {

// Runs the real spawning path: a Visitor template on disk, a scene loader over it, and a manager
// that allows three customers at one per second. The tests then add an entrance with its queue and
// let frames pass.
class CustomerQueueTest : public eng::test::SceneFixture {
protected:
    CustomerQueueTest()
    {
        // The template's file name and its "name" field both match the key in CustomerSpawnRates
        // below. Its one component type has to be known to the registry that the loader is given.
        std::filesystem::create_directories(data.Path() / "templates");
        std::ofstream(data.Path() / "templates" / "Visitor.json")
            << R"({"name": "Visitor", "components": [{"type": "ParkCustomer"}]})";
        RegisterParkComponents(registry);
        engine.SetService(std::make_shared<eng::data::SceneLoader>(data.Path(), registry));
        engine.SetService(std::make_shared<ListExtension>(3));
        manager = &Create("Customers").AddComponent<CustomerManager>();
        manager->CustomerSpawnRates = {{"Visitor", 1.0f}};
        manager->maxCustomers = 3;
        manager->customerEnterInterval = 1.0f;
    }

    eng::test::TempDir data;
    eng::data::ComponentRegistry registry;
    CustomerManager* manager = nullptr;
};

TEST_F(CustomerQueueTest, TheEntranceTakesTheParksCapAndSpawnsOneCustomerPerIntervalUntilTheParkIsFull)
{
    eng::GameObject& entrance = Create("Entrance");
    auto& task = entrance.AddComponent<CustomerTaskController>();
    eng::GameObject& spawn = Create("Spawn");
    spawn.GetTransform().SetPosition(glm::vec3(5.0f, 0.0f, 1.0f));
    auto& queue = Create("Queue", &entrance.GetTransform()).AddComponent<CustomerQueueController>();
    task.queueController = &queue;
    queue.generateCustomer = true;
    queue.customerSpawnTransform = &spawn;
    // The queue gets neither its capacity nor its task controller from the test directly. Both
    // must be in place after this first frame.
    RunFrames(1);
    EXPECT_EQ(queue.maxCustomers, 3) << "-1 takes the park's cap at start";
    EXPECT_EQ(queue.TaskController(), &task);

    // The interval is one second: at about 0.5 s nobody has come, at about 1.1 s the first
    // customer is there.
    RunFor(0.5);
    EXPECT_EQ(manager->currentNumOfCustomers(), 0);
    RunFor(0.6);
    ASSERT_EQ(manager->currentNumOfCustomers(), 1);
    Customer& first = *manager->Customers().front().Get();
    EXPECT_EQ(first.Task(), &task);
    EXPECT_EQ(queue.GetFirstCustomerInLine(), &first);
    EXPECT_EQ(first.GetTransform().Position(), spawn.GetTransform().Position());
    ASSERT_FALSE(first.Machine().History().empty());
    EXPECT_NE(first.Machine().History().front().to.find("CustomerEnterState"), std::string::npos)
        << "it arrives entering";

    // The second comes at about 2.1 s. Five more seconds would bring five more at this pace, but
    // the park's cap stops the count at three.
    RunFor(1.0);
    EXPECT_EQ(manager->currentNumOfCustomers(), 2);
    RunFor(5.0);
    EXPECT_EQ(manager->currentNumOfCustomers(), 3);
    EXPECT_TRUE(manager->IsParkFull());
    EXPECT_EQ(queue.QueueSize(), 3);

    // Room in the park: the next arrival comes at once, since the timer stopped at the interval.
    manager->RemoveCustomer(first);
    // The park's count and the line are kept apart, so the customer has to be taken out of both.
    // That leaves two in each before the next frame brings the third.
    queue.RemoveCustomer(first);
    RunFrames(1);
    EXPECT_EQ(manager->currentNumOfCustomers(), 3);
}

}  // namespace
}  // namespace customers_test

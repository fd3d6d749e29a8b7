// The customer manager: the cap on living customers, the weighted choice of kinds, and kinds that cannot be drawn.
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "game/framework/util/ListExtension.h"
#include "game/park/ParkComponents.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerManager.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace customers_test {
namespace {

// Writes small templates into a temporary folder and gives the engine the services that spawning
// uses. A kind is the name of a template, so "Kid" in the spawn rates leads to templates/Kid.json.
class CustomerManagerTest : public eng::test::SceneFixture {
protected:
    CustomerManagerTest()
    {
        std::filesystem::create_directories(data.Path() / "templates");
        for (const char* kind : {"Kid", "Adult"}) {
            // The stream is a temporary, so the file is closed and complete at the end of the
            // statement. For Kid it holds the name "Kid" and one ParkCustomer component.
            std::ofstream(data.Path() / "templates" / (std::string(kind) + ".json"))
                << R"({"name": ")" << kind << R"(", "components": [{"type": "ParkCustomer"}]})";
        }
        // Bench has no ParkCustomer component, so it can be loaded but does not make a customer.
        std::ofstream(data.Path() / "templates" / "Bench.json") << R"({"name": "Bench"})";
        // The registry has to know the park's component types before a template that names
        // ParkCustomer is built.
        RegisterParkComponents(registry);
        engine.SetService(std::make_shared<eng::data::SceneLoader>(data.Path(), registry));
        engine.SetService(std::make_shared<ListExtension>(9));
        manager = &Create("Customers").AddComponent<CustomerManager>();
    }

    eng::test::TempDir data;
    eng::data::ComponentRegistry registry;
    CustomerManager* manager = nullptr;
};

TEST_F(CustomerManagerTest, TheParkHoldsAtMostItsCapAndRoomComesBackWhenACustomerLeaves)
{
    // The cap is left at its default, under which a single customer fills the park.
    manager->CustomerSpawnRates = {{"Kid", 1.0f}};
    Customer* first = manager->SpawnCustomer(glm::vec3(1, 0, 2));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(1, 0, 2));
    EXPECT_EQ(first->GetTransform().Parent(), nullptr) << "no stage loaded: at the top level";
    EXPECT_TRUE(manager->IsParkFull());
    EXPECT_EQ(manager->SpawnCustomer(glm::vec3(0)), nullptr);
    manager->RemoveCustomer(*first);
    EXPECT_EQ(manager->currentNumOfCustomers(), 0);
    Customer* second = manager->SpawnCustomer(glm::vec3(0));
    ASSERT_NE(second, nullptr);
    // RemoveCustomer is not called here, so the manager has to notice by itself that the object is
    // gone.
    engine.Destroy(second->GetGameObject());  // a customer that is gone leaves room too
    RunFrames(1);
    EXPECT_NE(manager->SpawnCustomer(glm::vec3(0)), nullptr);
}

TEST_F(CustomerManagerTest, KindsAreDrawnByTheirSharesAndAShareOfZeroNeverComes)
{
    // Leaves room for the 50 and 100 customers made below, so the cap never turns a spawn into
    // null. The second loop relies on this, as it uses the result unchecked.
    manager->maxCustomers = 200;
    manager->CustomerSpawnRates = {{"Kid", 0.0f}, {"Adult", 1.0f}};
    for (int i = 0; i < 50; ++i) {
        Customer* made = manager->SpawnCustomer(glm::vec3(0));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetGameObject().Name(), "Adult");
    }
    manager->CustomerSpawnRates = {{"Kid", 0.5f}, {"Adult", 0.5f}};
    int kids = 0;
    for (int i = 0; i < 100; ++i) {
        kids += manager->SpawnCustomer(glm::vec3(0))->GetGameObject().Name() == "Kid" ? 1 : 0;
    }
    // About 50 of 100 are expected at equal shares, with a standard deviation of 5, so the bounds
    // lie five deviations away on either side.
    EXPECT_GT(kids, 25);
    EXPECT_LT(kids, 75);
}

TEST_F(CustomerManagerTest, KindsThatCannotBeDrawnMakeNobodyAndSayWhyOnce)
{
    manager->maxCustomers = 5;
    // The first list is empty, the second adds up to only 0.5, and the third adds up to 1 but
    // contains a negative share.
    for (const auto& rates : std::vector<std::vector<CustomerManager::CustomerSpawn>>{
             {}, {{"Kid", 0.5f}}, {{"Kid", -1.0f}, {"Adult", 2.0f}}}) {
        manager->CustomerSpawnRates = rates;
        EXPECT_EQ(manager->SpawnCustomer(glm::vec3(0)), nullptr);
    }
    EXPECT_TRUE(logs->Contains("no customer kinds are listed"));

    ExpectErrors();
    manager->CustomerSpawnRates = {{"Bench", 1.0f}};
    EXPECT_EQ(manager->SpawnCustomer(glm::vec3(0)), nullptr);
    EXPECT_TRUE(logs->Contains("makes no customer"));
    // The failed try must not take up a place under the cap.
    EXPECT_EQ(manager->currentNumOfCustomers(), 0);
}

}  // namespace
}  // namespace customers_test

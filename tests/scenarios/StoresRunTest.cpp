// The shipped park's food cart and rest room played headless: bought with the riders' fees, the cart is stocked
// from its supplier and its customers eat and pay; the rest room gets dirty and is cleaned; messes that riders
// leave are mopped up for their fee.
#include "engine/scene/Engine.h"
#include "game/GameApp.h"
#include "game/framework/stage/GameManager.h"
#include "game/park/restrooms/PukeController.h"
#include "game/park/restrooms/ToiletCleaningDetector.h"
#include "game/park/restrooms/ToiletController.h"
#include "game/park/restrooms/ToiletManager.h"
#include "game/park/stores/StoreController.h"
#include "game/park/stores/StoreStorageController.h"
#include "game/player/characters/PlayerController.h"
#include "tests/support/GameScenario.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace stores_run_test {
namespace {

class StoresRunTest : public eng::test::GameScenario {
protected:
    StoresRunTest()
    {
        CopyShipped({"start_order.json", "scenes", "templates", "records", "animators", "sounds", "services"});
    }

    eng::Engine& Engine() { return App().GetEngine(); }
    PlayerController& Player() { return *GameManager::Instance()->Player(); }

    /// The script walks nowhere now: a lying mess is mopped a metre out along the axis it is cleaned along (as the
    /// summary's "cleanFrom" says), for its fee.
    void MopMesses(int& mopped)
    {
        ToiletManager* messes = ToiletManager::Instance();
        PukeController* mess = messes != nullptr ? messes->GetPuke() : nullptr;
        if (mess == nullptr || mess->Cleaned()) {
            return;
        }
        const glm::vec3 axis = mess->GetTransform().InverseTransformDirection(glm::vec3(0.0f, 0.0f, 1.0f));
        const glm::vec3 out = glm::normalize(glm::vec3(axis.x, 0.0f, axis.z));
        Player().GetTransform().SetPosition(mess->GetTransform().Position() + out);
        const int before = messes->PukeCount();
        for (int frame = 0; frame < 60 * 5 && messes->PukeCount() == before; ++frame) {
            Engine().RunFrames(1);
        }
        mopped += before - messes->PukeCount();
    }

    /// Runs until the unscaled clock reads `seconds`, mopping up messes every few seconds in the script's gaps.
    void RunUntil(double seconds, bool mop, int& mopped)
    {
        while (Engine().GetTime().UnscaledTime() < seconds) {
            Engine().RunFrames(60 * 3);
            if (mop) {
                MopMesses(mopped);
            }
        }
    }
};

TEST_F(StoresRunTest, TheCartIsStockedItsCustomersEatAndPayAndTheRestRoomIsCleanedWhenDirty)
{
    ASSERT_TRUE(Boot());
    // Buy the carousel; then its fees buy the food cart, stocked from the supplier; later the rest room.
    ASSERT_TRUE(PlayScript(R"([
        {"at": 0.5, "walkTo": "First Ride Pay Area"},
        {"at": 58, "walkTo": [-1.0, -1.5]}, {"at": 60, "walkTo": "First Ride Plot/Ride/Money Stack"},
        {"at": 64, "walkTo": [-1.0, -1.5]}, {"at": 66, "walkTo": "Food Cart Pay Area"},
        {"at": 78, "walkTo": "Food Cart Plot/Cart/Supplier"}, {"at": 85, "walkTo": "Food Cart Plot/Cart/Storage"},
        {"at": 170, "walkTo": [-1.0, -1.5]}, {"at": 172, "walkTo": "First Ride Plot/Ride/Money Stack"},
        {"at": 176, "walkTo": [-1.0, -1.5]}, {"at": 178, "walkTo": "Food Cart Plot/Cart/Money Stack"},
        {"at": 182, "walkTo": "Rest Room Pay Area"}])"));
    eng::Engine& engine = Engine();
    engine.RunFrames(2);
    auto* store = engine.FindObjectOfType<StoreController>(true);
    auto* toilet = engine.FindObjectOfType<ToiletController>(true);
    ASSERT_NE(store, nullptr);
    ASSERT_NE(toilet, nullptr);
    StoreStorageController& storage = *store->StorageController();
    int mopped = 0;

    RunUntil(56, true, mopped);
    RunUntil(78, false, mopped);
    ASSERT_TRUE(store->Unlocked()) << "bought with the carousel's fees";
    EXPECT_EQ(storage.CurrentAmount(), 1.0f);
    RunUntil(92, false, mopped);
    EXPECT_EQ(storage.CurrentAmount(), storage.MaxAmount()) << "food carried from the supplier to the cart";
    EXPECT_TRUE(storage.IsFull());

    const nlohmann::json before = App().Summary().at("stores").at(0);
    RunUntil(168, true, mopped);
    const nlohmann::json after = App().Summary().at("stores").at(0);
    EXPECT_GT(after.at("moneyWaiting").get<double>(), before.at("moneyWaiting").get<double>())
        << "customers have eaten and paid at the cart";

    RunUntil(196, false, mopped);
    ASSERT_TRUE(toilet->Unlocked()) << "bought with the fees of the carousel and the cart";
    bool dirtied = false;
    for (int i = 0; i < 60 && !dirtied; ++i) {
        RunUntil(engine.GetTime().UnscaledTime() + 3.0, true, mopped);
        dirtied = !toilet->IsClean();
    }
    ASSERT_TRUE(dirtied) << "its customers made it dirty";
    EXPECT_TRUE(toilet->GetToiletCleaningDetector()->GetGameObject().ActiveInHierarchy());
    Player().GetTransform().SetPosition(toilet->GetToiletCleaningDetector()->GetTransform().Position());
    engine.RunFrames(60 * 4);
    EXPECT_TRUE(toilet->IsClean()) << "cleaned by standing in its cleaning area";
    EXPECT_FALSE(toilet->GetToiletCleaningDetector()->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(App().Summary().at("restRooms").at(0).at("dirty"), false);
    EXPECT_GT(mopped, 0) << "riders got sick at the carousel and the player mopped their messes up";
    for (const auto& line : logs->Lines()) {
        EXPECT_LT(line.level, eng::log::Level::Error) << line.text;
    }
}

}  // namespace
}  // namespace stores_run_test

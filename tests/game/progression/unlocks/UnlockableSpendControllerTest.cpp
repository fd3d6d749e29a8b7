// Payments fly from the player into the pay area as blocks, each landing block taken off the area and destroyed.
#include "game/framework/audio/HapticsManager.h"
#include "game/framework/stage/GameManager.h"
#include "game/player/carrying/GeneratorAnimation.h"
#include "game/player/carrying/ResourceGeneratorAnimationData.h"
#include "game/player/carrying/ResourceGeneratorManager.h"
#include "game/player/carrying/ResourceNullStackController.h"
#include "game/progression/unlocks/UnlockableSpendController.h"
#include "tests/game/progression/unlocks/UnlockAreaFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace unlock_areas_test {

/// Lands every flight at once and keeps its data.
class LandAtOnce final : public GeneratorAnimation {
public:
    eng::Promise<> Animate(ResourceGenerator& /*generator*/,
                           const std::shared_ptr<ResourceGeneratorAnimationData>& data) override
    {
        // GetResource runs before the data is recorded, and the promise returned is already
        // resolved, so a test can inspect each landed flight straight after the payment.
        GetResource(*data);
        flights.push_back(data);
        return eng::Promise<>::Resolved();
    }

    std::vector<std::shared_ptr<ResourceGeneratorAnimationData>> flights;
};

namespace {

class UnlockableSpendControllerTest : public UnlockAreaFixture {
protected:
    UnlockableSpendControllerTest()
    {
        currencies[0]->SetAmount(1000);
        eng::Engine::Batch batch(engine);
        auto& resources = Create("Resources").AddComponent<ResourceGeneratorManager>();
        resources.resources = {money, wood};
        haptics = &Create("Haptics").AddComponent<HapticsManager>();
        player = MakePlayer();
        // The player has to be registered here and given its spend generator below, because
        // payments are made on the unlockable alone and name neither of them.
        Create("GameManager").AddComponent<GameManager>().player = player.player;  // payments fly from its player
        generator = &MakeGenerator(animation, "Spend Generator");
        // With no wait between blocks, the tests can count the flights without running a frame
        // after the payment.
        generator->interval = 0.0f;
        player.player->spendGenerator = generator;
        eng::GameObject& plot = Create("Plot");
        unlockable = &AddUnlockable(plot, {{"money", 50}});
        // The area is a child of the plot that carries the unlockable: the tests pay the
        // unlockable, and the blocks arrive at the area below it.
        area = &Create("Pay Area", &plot.GetTransform());
        area->AddComponent<UnlockableSpendController>();
    }

    std::shared_ptr<LandAtOnce> animation = std::make_shared<LandAtOnce>();
    HapticsManager* haptics = nullptr;
    TestPlayer player;
    ResourceGenerator* generator = nullptr;
    TestUnlockable* unlockable = nullptr;
    eng::GameObject* area = nullptr;
};

TEST_F(UnlockableSpendControllerTest, APaymentOfZeroFliesNothingButStillAsksForAHaptic)
{
    RunFrames(2);
    // Nothing may be pending beforehand, or the Light checked below could have come from the start
    // rather than from the payment.
    ASSERT_EQ(haptics->PendingType(), HapticsManager::Type::None);
    unlockable->TryPayAmount(std::vector<float>{0.0f});
    EXPECT_TRUE(animation->flights.empty());
    EXPECT_EQ(haptics->PendingType(), HapticsManager::Type::Light);
}

TEST_F(UnlockableSpendControllerTest, APaymentFliesFromThePlayerIntoASinkAddedToTheAreaAndTheBlocksAreDestroyed)
{
    RunFrames(1);
    unlockable->TryPayAmount(20.0f);
    ASSERT_EQ(animation->flights.size(), 10u);  // a total above the threshold flies as ten blocks
    // The fixture adds no stack to the area, so finding this component proves that the controller
    // added one itself.
    auto* sink = area->GetComponent<ResourceNullStackController>();
    ASSERT_NE(sink, nullptr);
    // Only the sum over the blocks is checked; how the 20 is divided among the ten is left open.
    double flown = 0.0;
    for (const auto& flight : animation->flights) {
        EXPECT_EQ(flight->to.Get(), sink);
        EXPECT_EQ(flight->parent.Get(), &generator->GetGameObject());
        EXPECT_EQ(flight->resourceType, money);
        flown += flight->amount.Value();
    }
    EXPECT_DOUBLE_EQ(flown, 20.0);
    // The price of 50 less the payment of 20 leaves 30. The flying amounts are a separate tally,
    // so landing them must not lower this a second time.
    EXPECT_EQ(unlockable->CurrentCosts()[0].Value(), 30.0);  // the unlockable's amount was not consumed
    EXPECT_EQ(haptics->PendingType(), HapticsManager::Type::Light);

    RunFrames(1);
    // The recorded flights keep their data alive, but the block each one refers to is gone after a
    // frame, so the reference reads null.
    for (const auto& flight : animation->flights) {
        EXPECT_EQ(flight->resource.Get(), nullptr);
    }
    EXPECT_TRUE(sink->items.empty());
}

TEST_F(UnlockableSpendControllerTest, AnAreaWithAStackOfItsOwnReceivesTheBlocksThere)
{
    // The stack is in place before the first frame, so the area finds it and, as the last check
    // shows, adds no sink next to it.
    auto& own = area->AddComponent<ResourceStackController>();
    RunFrames(1);
    unlockable->TryPayAmount(5.0f);
    ASSERT_FALSE(animation->flights.empty());
    EXPECT_EQ(animation->flights.front()->to.Get(), &own);
    EXPECT_EQ(area->GetComponent<ResourceNullStackController>(), nullptr);
}

}  // namespace
}  // namespace unlock_areas_test

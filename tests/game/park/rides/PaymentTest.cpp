// Fees: into the money stack, straight to the player standing on it, or loose on the ground up to a cap; and the
// money waiting in a stack kept across a restart.
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/park/customers/HostController.h"
#include "game/park/rides/AttractionPaymentController.h"
#include "game/park/rides/BalconMoneyStackController.h"
#include "game/player/carrying/CarryingComponents.h"
#include "game/player/carrying/CollectibleController.h"
#include "game/player/carrying/CurrencyCollectAnimation.h"
#include "game/player/carrying/GeneratorAnimation.h"
#include "game/player/carrying/ResourceGeneratorAnimationData.h"
#include "game/player/carrying/ResourceGeneratorManager.h"
#include "game/player/carrying/ResourceJumpAnimation.h"
#include "game/player/characters/PlayerController.h"
#include "game/player/interaction/InteractionActor.h"
#include "tests/game/park/rides/RideFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace rides_test {

/// A counter whose test serves customers by hand.
class TestHost final : public HostController {
public:
    using HostController::CustomerServed;
};

/// Puts the flight's block where the generator stands and lands at once: a coin dropped on the ground.
class DropAnimation final : public GeneratorAnimation {
public:
    // The promise is already resolved on return, so the flight takes no time. If the data holds no
    // block, nothing is moved and the flight still counts as finished.
    eng::Promise<> Animate(ResourceGenerator& generator,
                           const std::shared_ptr<ResourceGeneratorAnimationData>& data) override
    {
        if (ResourceController* block = GetResource(*data)) {
            block->GetTransform().SetPosition(generator.GetTransform().Position());
        }
        return eng::Promise<>::Resolved();
    }
};

namespace {

// A host on a counter, with the payment controller on a child object below it and a fee of 10.
// There is no stack at first: a test that wants one calls MakeStack, and one that doesn't gets
// loose coins.
class PaymentTest : public RideFixture {
protected:
    PaymentTest()
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& counter = Create("Counter");
        host = &counter.AddComponent<TestHost>();
        payment = &Create("Payment", &counter.GetTransform()).AddComponent<AttractionPaymentController>();
        payment->feeValue = Amount(10);
        generator = &MakeGenerator(std::make_shared<ResourceJumpAnimation>(), "Payment Generator");
        payment->paymentGenerator = generator;
        Create("Generators").AddComponent<ResourceGeneratorManager>().resources = {money, wood};
    }

    // Builds the stack, its trigger volume and the generator that carries money to the player,
    // then makes it the payment's target. Each call replaces that target, so with several stacks
    // the fees go to the latest one.
    BalconMoneyStackController& MakeStack(int size)
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& area = Create("Money Stack");
        // Set away from the origin, so that a player counts as standing on the stack only once a
        // test moves it there.
        area.GetTransform().SetPosition({3, 0, 0});
        auto& stack = area.AddComponent<ResourceStackController>();
        stack.SetSize(size);
        auto& volume = area.AddComponent<eng::BoxCollider>();
        volume.size = {2.0f, 2.0f, 2.0f};
        volume.isTrigger = true;
        auto& controller = area.AddComponent<BalconMoneyStackController>();
        auto& trigger = area.AddComponent<InteractionTrigger>();
        trigger.actorType = InteractionActorType::Player;
        trigger.controller = &controller;
        controller.stackController = &stack;
        controller.moneyResourceType = money;
        controller.playerGenerator = &MakeGenerator(std::make_shared<CurrencyCollectAnimation>(), "Player Generator");
        payment->stackController = &controller;
        return controller;
    }

    /// Serves one customer and lets its fee land.
    void Serve()
    {
        // The fee starts from the host's served event, not from a call on the payment controller,
        // so the link between the two is tested as well. The run after it gives the coin time to
        // land.
        host->CustomerServed();
        RunFor(0.6);
    }

    TestHost* host = nullptr;
    AttractionPaymentController* payment = nullptr;
    ResourceGenerator* generator = nullptr;
};

TEST_F(PaymentTest, FeesPileUpInTheStackAndAFullStackKeepsTheirValueInItsBottomBlock)
{
    // With room for two blocks, the first two fees take a block each. The third adds its 10 to the
    // bottom one, so the blocks hold 20 and 10, which makes 30.
    BalconMoneyStackController& stack = MakeStack(2);
    RunFrames(1);
    Serve();
    EXPECT_EQ(stack.StackController()->Count(), 1);
    EXPECT_EQ(stack.MoneyWaiting(), 10.0);
    Serve();
    Serve();
    EXPECT_EQ(stack.StackController()->Count(), 2) << "full";
    EXPECT_EQ(stack.MoneyWaiting(), 30.0) << "the third fee joined the bottom block";
    EXPECT_EQ(Money(), 0.0) << "nothing is paid before the player collects";
}

TEST_F(PaymentTest, ThePlayerOnTheStackTakesTheFeeAtOnceAndSteppingOnTheStackCollectsItAll)
{
    // The player exists from the start but is not on the stack yet, so the first two fees pile up
    // to 20 instead of being paid out.
    BalconMoneyStackController& stack = MakeStack(-1);
    unlock_areas_test::TestPlayer player = MakePlayer();
    auto& collect = Create("Collect", &player.object->GetTransform()).AddComponent<ResourceStackController>();
    player.player->collectStack = &collect;
    RunFrames(1);
    Serve();
    Serve();
    ASSERT_EQ(stack.MoneyWaiting(), 20.0);

    player.MoveTo(stack.GetTransform().Position());
    player.StandStill();
    RunFor(1.0);
    EXPECT_EQ(stack.MoneyWaiting(), 0.0);
    EXPECT_EQ(Money(), 20.0) << "every stored coin flew to the player";

    // The player has not moved since collecting, so this fee goes past the stack and takes the
    // money from 20 to 30.
    Serve();
    EXPECT_EQ(stack.StackController()->Count(), 0) << "the stack does not grow while the player stands on it";
    EXPECT_EQ(Money(), 30.0);
}

TEST_F(PaymentTest, WithoutAStackFeesLieLooseUpToTheCap)
{
    // MakeStack is not called here, so the payment has no stack to send to. The jump is swapped
    // for a drop that leaves the coin where the generator stands.
    generator->animation = std::make_shared<DropAnimation>();
    generator->CreateInstance([this] {
        ResourceController& block = MakeBlock(0.0, "Coin");
        block.GetGameObject().AddComponent<CollectibleController>();
        return &block;
    });
    payment->UpdateRideTips(2);
    ASSERT_EQ(payment->maxNumOfCoins, 6.0f) << "the ride's cap is at least six";
    // Lowered from six to five after the tips update has set it, so that six customers are enough
    // to go one past the cap.
    payment->maxNumOfCoins = 5.0f;
    RunFrames(1);
    for (int i = 0; i < 6; ++i) {
        Serve();
    }
    EXPECT_EQ(payment->money.size(), 5u) << "the sixth customer paid nothing";
    // Read after the six customers, so the difference below counts only what the last one pays.
    const int made = blocksMade;
    // Destroying the coin stands in for a pickup. The next fee then finds room: five less one,
    // plus one new coin, is five again, which also shows that the destroyed coin no longer takes
    // up a place.
    engine.Destroy(payment->money.front()->GetGameObject());  // the player picked one up
    RunFrames(1);
    Serve();
    EXPECT_EQ(blocksMade, made + 1);
    EXPECT_EQ(payment->money.size(), 5u);
}

TEST_F(PaymentTest, MoneyWaitingInTheStackIsKeptAcrossARestart)
{
    eng::test::TempDir data;
    std::filesystem::create_directories(data.Path() / "templates");
    // The template's name must match the block name given to the money resource below, since that
    // name is the only tie between the two.
    std::ofstream(data.Path() / "templates" / "MoneyBlock.json")
        << R"({"name": "MoneyBlock", "components": [{"type": "ResourceController", "resourceType": "money",
              "amount": {"currencyData": "money", "value": 1}}]})";
    eng::data::ComponentRegistry registry;
    RegisterCarryingComponents(registry);
    engine.SetService(std::make_shared<eng::data::SceneLoader>(data.Path(), registry));
    money->block = "MoneyBlock";

    BalconMoneyStackController& stack = MakeStack(4);
    RunFrames(1);
    Serve();
    Serve();
    EntitySaveSystem::SavedEntityData bag;
    stack.SaveState(bag);
    EXPECT_EQ(bag.GetValue<double>(BalconMoneyStackController::kMoneyWaitingKey, 0.0), 20.0);

    BalconMoneyStackController& restarted = MakeStack(4);
    // The bag is loaded straight after the stack is built, with no frame run in between, as a
    // restart may hand it out that early.
    restarted.LoadSavedState(bag);
    // The bag's entry is a sum, not a list of coins: two fees of 10 come back as one block worth
    // 20.
    EXPECT_EQ(restarted.StackController()->Count(), 1);
    EXPECT_EQ(restarted.MoneyWaiting(), 20.0);
    // Loading has to replace or skip, not add. If it added, the second load would show 40.
    restarted.LoadSavedState(bag);
    EXPECT_EQ(restarted.MoneyWaiting(), 20.0) << "a second hand-out of the bag adds nothing";

    EntitySaveSystem::SavedEntityData bad;
    // A negative sum is refused: the stack stays at 0 and the log says why, so a damaged save
    // can't leave the player with a debt.
    bad.SetValue(BalconMoneyStackController::kMoneyWaitingKey, -5.0);
    BalconMoneyStackController& fresh = MakeStack(4);
    fresh.LoadSavedState(bad);
    EXPECT_EQ(fresh.MoneyWaiting(), 0.0);
    EXPECT_TRUE(logs->Contains("is not an amount"));
}

}  // namespace
}  // namespace rides_test

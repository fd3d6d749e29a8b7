/*
 * Checks how a collector takes loose blocks in its three ways: drawing the block into itself,
 * moving it onto a stack, or passing its amount to a generator. Each collector test picks a
 * behaviour, calls TryCollect on a block lying under a pile, and runs frames until the block has
 * arrived, because the money is credited on arrival and not by the call. The first test runs the
 * shrinking animation on its own, without the collector.
 */
#include "game/player/carrying/CurrencyCollectAnimation.h"
#include "game/player/carrying/ResourceAnimationExtensions.h"
#include "game/player/carrying/ResourceCollectController.h"
#include "game/player/carrying/ResourceStackController.h"
#include "tests/game/player/carrying/CarryingFixture.h"

#include <gtest/gtest.h>

namespace carrying_test {
namespace {

/// A collector of money blocks standing 6 m from where the blocks lie, with a stack to collect into.
class ResourceCollectControllerTest : public CarryingFixture {
protected:
    // Leaves behaviour at its default, which the shrinking test relies on; the other behaviours
    // are set by the tests that need them. The stack is a child of the collector's object, so it
    // moves along with it.
    ResourceCollectControllerTest()
    {
        eng::GameObject& owner = Create("Collector");
        owner.GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
        collector = &owner.AddComponent<ResourceCollectController>();
        collector->resourceType = money;
        stack = &Create("Stack", &owner.GetTransform()).AddComponent<ResourceStackController>();
        collector->stack = stack;
    }

    /// A money block lying under a pile object, as loose blocks lie in the park.
    ResourceController& LooseBlock(double value)
    {
        // The pile gives the block a named parent, which lets a test tell a block that was never
        // touched from one that was taken off.
        eng::GameObject& pile = Create("Pile");
        ResourceController& block = MakeBlock(value);
        block.GetTransform().SetParent(&pile.GetTransform(), false);
        return block;
    }

    // Both pointers borrow components that live on scene objects, so the fixture must not delete
    // them.
    ResourceCollectController* collector = nullptr;
    ResourceStackController* stack = nullptr;
};

TEST_F(ResourceCollectControllerTest, AnimateCollectDrawsTheBlockIntoItsMovingTargetOverSixTenthsEasingIn)
{
    ResourceController& block = LooseBlock(1.0);
    eng::GameObject& target = Create("Target");
    target.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    bool done = false;
    ResourceAnimationExtensions::AnimateCollect(block, target.GetTransform()).OnComplete([&] { done = true; });
    EXPECT_EQ(block.GetTransform().Parent(), nullptr) << "taken off to the scene root, keeping its place";
    RunFor(0.3);
    // Eased in over the whole: at half the time a quarter of the way through, so it has shrunk by a quarter.
    EXPECT_NEAR(block.GetTransform().LocalScale().x, 0.75f, 0.03f);
    EXPECT_GT(block.GetTransform().Position().x, 0.0f);
    target.GetTransform().SetPosition({10.0f, 0.0f, 4.0f});  // the target moves: the block follows it
    // Brings the total to 0.58 s, just short of the 0.6 s duration. The next run takes it to 0.63
    // s, just past it.
    RunFor(0.28);
    EXPECT_FALSE(done);
    RunFor(0.05);
    EXPECT_TRUE(done);
    EXPECT_NEAR(block.GetTransform().Position().x, 10.0f, 1e-3f);
    // z was 0 when the animation began, so arriving at 4 shows that the destination is read again
    // during the flight and not fixed at the start.
    EXPECT_NEAR(block.GetTransform().Position().z, 4.0f, 1e-3f);
    EXPECT_NEAR(block.GetTransform().LocalScale().x, 0.0f, 1e-4f);
}

TEST_F(ResourceCollectControllerTest, CollectShrinksTheBlockIntoTheCollectorAndCreditsItOnce)
{
    // Held through a Ref because collecting destroys the block: the Ref then reads null, where a
    // plain reference would dangle.
    const eng::Ref<ResourceController> block(&LooseBlock(7.0));
    ASSERT_TRUE(collector->TryCollect(*block));
    // At 0.5 s the block is still on its way, and at 0.65 s it has arrived, so the credit has to
    // fall between the two.
    RunFor(0.5);
    EXPECT_EQ(Money(), 0.0) << "credited when it arrives";
    RunFor(0.15);
    EXPECT_EQ(Money(), 7.0);
    EXPECT_EQ(block.Get(), nullptr);
    // A further second shows that the credit does not repeat.
    RunFor(1.0);
    EXPECT_EQ(Money(), 7.0);
}

TEST_F(ResourceCollectControllerTest, ABlockOfAnotherKindOrAFullStackIsLeftAlone)
{
    ResourceController& plank = LooseBlock(3.0);
    // LooseBlock makes money blocks, so the kind is changed afterwards to give the collector one
    // that doesn't match.
    plank.resourceType = wood;
    EXPECT_FALSE(collector->CanCollect(plank));
    EXPECT_FALSE(collector->TryCollect(plank));
    collector->resourceType = nullptr;
    EXPECT_FALSE(collector->CanCollect(plank)) << "without a kind it takes nothing";

    collector->resourceType = money;
    collector->behaviour = CollectBehaviourType::Stack;
    // With credit on, the stacked block would be taken off as it lands and free its slot, and the
    // stack would not stay full for the checks below.
    collector->addToCurrency = false;  // what it stacks stays there
    stack->SetSize(1);
    EXPECT_TRUE(collector->TryCollect(LooseBlock(1.0)));
    RunFor(0.5);
    ResourceController& second = LooseBlock(1.0);
    EXPECT_FALSE(collector->CanCollect()) << "the stack is full";
    EXPECT_FALSE(collector->TryCollect(second));
    RunFor(1.0);
    ASSERT_NE(second.GetTransform().Parent(), nullptr);
    // A second later the block still lies under its pile, so the refusal did not start a move that
    // would finish later.
    EXPECT_EQ(second.GetTransform().Parent()->GetGameObject().Name(), "Pile");
    EXPECT_EQ(stack->Count(), 1);
}

TEST_F(ResourceCollectControllerTest, StackMovesTheBlockOnAndWithCreditTakesItOffAgainAsItLands)
{
    collector->behaviour = CollectBehaviourType::Stack;
    const eng::Ref<ResourceController> credited(&LooseBlock(5.0));
    ASSERT_TRUE(collector->TryCollect(*credited));
    // The slot is taken as soon as the collect succeeds, before the block has landed, so the count
    // already includes blocks in flight.
    EXPECT_EQ(stack->Count(), 1);
    RunFor(0.35);
    EXPECT_EQ(Money(), 5.0);
    EXPECT_EQ(credited.Get(), nullptr);
    EXPECT_EQ(stack->Count(), 0) << "no dead entry is left filling the stack";

    // The same path without credit: the block survives its landing and keeps its slot, and the
    // balance stays at the 5 from before.
    collector->addToCurrency = false;
    const eng::Ref<ResourceController> kept(&LooseBlock(2.0));
    ASSERT_TRUE(collector->TryCollect(*kept));
    RunFor(0.35);
    EXPECT_NE(kept.Get(), nullptr);
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_EQ(Money(), 5.0);
}

TEST_F(ResourceCollectControllerTest, GenerateHandsTheAmountToTheGeneratorAndDropsTheBlockAtOnce)
{
    auto flight = std::make_shared<CurrencyCollectAnimation>();
    // The collect flight would normally credit its own pieces. Leaving that on as well as the
    // collector's credit would put two credits on one path.
    flight->addToCurrency = false;  // only the collector credits here
    auto& generator = MakeGenerator(flight);
    // The target is set ahead of time and stays on the generator, so it still holds when the
    // collector starts the flight later.
    generator.To(stack);
    collector->behaviour = CollectBehaviourType::Generate;
    collector->generator = &generator;
    const eng::Ref<ResourceController> block(&LooseBlock(9.0));
    ASSERT_TRUE(collector->TryCollect(*block));
    // One frame is enough for the block to be gone, long before its money arrives: what flies from
    // here on is the generator's own visual.
    RunFrames(1);
    EXPECT_EQ(block.Get(), nullptr);
    RunFor(2.0);
    EXPECT_DOUBLE_EQ(Money(), 9.0);
}

}  // namespace
}  // namespace carrying_test

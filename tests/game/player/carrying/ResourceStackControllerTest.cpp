/*
 * Checks what stacks accept, where they put their blocks, which changes they announce and when the
 * full marker shows, for the plain stack and its null, hidden, layered and antenna kinds.
 * MakeStack builds a stack of the wanted kind and connects a handler that records changes in the
 * fixture's events. Pushing and popping act at once, so most checks follow directly without
 * running a frame. Blocks are laid out during the push, so settings such as the grid, the pole end
 * and block sizes have to be in place before it.
 */
#include "game/player/carrying/ResourceAntennaStackController.h"
#include "game/player/carrying/ResourceHiddenStackController.h"
#include "game/player/carrying/ResourceLayeredStackController.h"
#include "game/player/carrying/ResourceNullStackController.h"
#include "game/player/carrying/ResourceStackController.h"
#include "game/player/carrying/ResourceStackMaxIndicatorController.h"
#include "tests/game/player/carrying/CarryingFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace carrying_test {
namespace {

class ResourceStackControllerTest : public CarryingFixture {
protected:
    // A negative size means unlimited. Stacks made by the same test all report into one events
    // list, so a test with several stacks has to clear it between them.
    template <class Stack = ResourceStackController>
    Stack& MakeStack(int size, const std::string& name = "Stack")
    {
        auto& stack = Create(name).AddComponent<Stack>();
        stack.SetSize(size);
        stack.OnStackChanged().Connect([this](auto&, const StackChangedEventArgs<ResourceController>& args) {
            events.push_back({args.added.size(), args.removed.size()});
        });
        return stack;
    }

    std::vector<std::pair<std::size_t, std::size_t>> events;  ///< (added, removed) per change
};

TEST_F(ResourceStackControllerTest, CapacityDecidesPushesAndRoom)
{
    struct Row {
        int size;
        int held;
        bool pushAccepted;
        bool canFitZero;
        bool canFitOne;
    };
    // Note the difference for CanFit(0): a full stack of 3 still fits nothing more, but a stack of
    // size 0 refuses even that.
    const std::vector<Row> rows = {
        {3, 3, false, true, false},  // full
        {3, 2, true, true, true},
        {0, 0, false, false, false},  // nothing ever fits
        {-1, 50, true, true, true},   // unlimited
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "size " << row.size << " holding " << row.held);
        auto& stack = MakeStack(row.size);
        for (int i = 0; i < row.held; ++i) {
            ASSERT_TRUE(stack.Push(MakeBlock()));
        }
        // Filling the stack has recorded one event per push. Clearing them leaves just the push
        // under test, and a refused push must announce nothing.
        events.clear();
        EXPECT_EQ(stack.CanFit(0), row.canFitZero);
        EXPECT_EQ(stack.CanFit(1), row.canFitOne);
        EXPECT_EQ(stack.Push(MakeBlock()), row.pushAccepted);
        EXPECT_EQ(stack.Count(), row.held + (row.pushAccepted ? 1 : 0));
        EXPECT_EQ(events.size(), row.pushAccepted ? 1u : 0u);
    }
}

TEST_F(ResourceStackControllerTest, ASizeSetBelowTheCountIsNotFullAndStillAcceptsPushes)
{
    auto& stack = MakeStack(-1);
    for (int i = 0; i < 3; ++i) {
        stack.Push(MakeBlock());
    }
    stack.SetSize(2);
    // Being full is not the same as having no room: with 3 blocks and a size of 2, HasMaxItems is
    // false while CanFit(1) is false too. Push still goes through in this state, so code that must
    // respect the limit has to ask CanFit first.
    EXPECT_FALSE(stack.HasMaxItems());
    EXPECT_FALSE(stack.CanFit(1));
    EXPECT_TRUE(stack.Push(MakeBlock()));
}

TEST_F(ResourceStackControllerTest, PushParentsUnderTheContainerAndRemoveReturnsToTheRootKeepingThePose)
{
    auto& stack = MakeStack(-1);
    eng::GameObject& container = Create("Container", &stack.GetTransform());
    // The offset makes world and local positions differ. The block keeps its world x of 1, so its
    // local x has to become 1 - 5 = -4, and a push that kept the local position would be noticed.
    container.GetTransform().SetPosition({5, 0, 0});
    // Optional: without a container, blocks are parented to the stack's own transform.
    stack.stackContainer = &container;
    ResourceController& block = MakeBlock();
    block.GetTransform().SetPosition({1, 2, 3});

    stack.Push(block);
    EXPECT_EQ(block.GetTransform().Parent(), &container.GetTransform());
    EXPECT_NEAR(block.GetTransform().Position().x, 1.0f, 1e-5f);

    EXPECT_EQ(stack.Pop(), &block);
    EXPECT_EQ(block.GetTransform().Parent(), nullptr);
    EXPECT_NEAR(block.GetTransform().Position().z, 3.0f, 1e-5f);
    // One event per operation: the push adds one block, then the pop removes one.
    EXPECT_EQ(events, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 0}, {0, 1}}));
}

TEST_F(ResourceStackControllerTest, PopOnAnEmptyStackYieldsNothingAndRemoveOfAStrangerStillDetachesIt)
{
    auto& stack = MakeStack(-1);
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_TRUE(events.empty());

    eng::GameObject& elsewhere = Create("Elsewhere");
    ResourceController& stranger = MakeBlock();
    stranger.GetTransform().SetParent(&elsewhere.GetTransform());
    // Remove does not check membership. It detaches a block from a parent that has nothing to do
    // with this stack and still announces a removal, so callers that care must ask Contains first.
    stack.Remove(stranger);
    EXPECT_EQ(stranger.GetTransform().Parent(), nullptr);
    EXPECT_EQ(events, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}}));
}

TEST_F(ResourceStackControllerTest, ANullStackAlwaysReadsEmptyKeepsItsItemsOffAndItsMarkerHidden)
{
    auto& stack = MakeStack<ResourceNullStackController>(-1);
    eng::GameObject& marker = Create("Marker", &stack.GetTransform());
    eng::GameObject& content = Create("Content", &marker.GetTransform());
    auto& indicator = marker.AddComponent<ResourceStackMaxIndicatorController>();
    indicator.content = &content;
    indicator.Refresh();
    ResourceController& block = MakeBlock();
    block.GetTransform().SetPosition({4, 4, 4});
    for (int i = 0; i < 5; ++i) {
        // The first push uses the block that is checked below, and the others are filler.
        stack.Push(i == 0 ? block : MakeBlock());
    }
    EXPECT_EQ(stack.Count(), 0);
    // Items are held although the stack reads empty, so Count and Pop can't be used to find them
    // again.
    EXPECT_TRUE(stack.Contains(block));
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_FALSE(block.GetGameObject().ActiveSelf());
    // Unlike a plain stack, which keeps the block's world pose, this one pulls it from (4, 4, 4)
    // to its own origin.
    EXPECT_EQ(block.GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(content.ActiveSelf());
}

TEST_F(ResourceStackControllerTest, AHiddenStackSwitchesItsItemsOffWhileHeld)
{
    auto& stack = MakeStack<ResourceHiddenStackController>(-1);
    ResourceController& block = MakeBlock();
    stack.Push(block);
    EXPECT_FALSE(block.GetGameObject().ActiveSelf());
    // Taking the block off has to switch it on again, or it would stay invisible wherever it goes
    // next.
    stack.Pop();
    EXPECT_TRUE(block.GetGameObject().ActiveSelf());
}

TEST_F(ResourceStackControllerTest, TheMarkerShowsAboveAFullStackOnlyWhileItIsFull)
{
    auto& stack = MakeStack(2);
    eng::GameObject& marker = Create("Marker", &stack.GetTransform());
    eng::GameObject& content = Create("Content", &marker.GetTransform());
    // The indicator sits beside the content and not on or below it, so hiding the content doesn't
    // switch off the component that has to show it again.
    auto& indicator = Create("Indicator", &marker.GetTransform()).AddComponent<ResourceStackMaxIndicatorController>();
    indicator.content = &content;
    indicator.offset = {0, 0.5f, 0};
    // Sets the starting state by hand; after this the marker follows the stack's own changes.
    indicator.Refresh();
    EXPECT_FALSE(content.ActiveSelf());

    stack.Push(MakeBlock());
    stack.Push(MakeBlock());
    EXPECT_TRUE(content.ActiveSelf());
    EXPECT_NEAR(content.GetTransform().LocalPosition().y, 0.5f, 1e-5f);
    stack.Pop();
    EXPECT_FALSE(content.ActiveSelf());
}

TEST_F(ResourceStackControllerTest, ALayeredStackFillsRowsThenColumnsThenLayers)
{
    auto& stack = MakeStack<ResourceLayeredStackController>(-1);
    stack.maxRows = 2;
    stack.maxCols = 2;
    std::vector<ResourceController*> blocks;
    for (int i = 0; i < 5; ++i) {
        blocks.push_back(&MakeBlock());
        stack.Push(*blocks.back());
    }
    // The 2 x 2 grid is centred on the stack, so slots lie half a unit to either side. Index 3 is
    // the second place along x and along z, giving (0.5, 0, 0.5). Index 4 starts over in the first
    // corner, one layer up at y = 1.
    const std::vector<glm::vec3> expected = {
        {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 1, -0.5f}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const glm::vec3 at = blocks[i]->GetTransform().LocalPosition();
        EXPECT_NEAR(at.x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(at.y, expected[i].y, 1e-5f) << i;
        EXPECT_NEAR(at.z, expected[i].z, 1e-5f) << i;
    }
}

TEST_F(ResourceStackControllerTest, ALayeredStackGivesEachSlotTheSameTiltAtEveryLayout)
{
    auto& stack = MakeStack<ResourceLayeredStackController>(-1);
    stack.maxRows = 3;
    stack.maxCols = 1;
    stack.randomRotation = {0, 30, 0};
    ResourceController& first = MakeBlock();
    stack.Push(first);
    const glm::quat tilt = first.GetTransform().LocalRotation();
    // Makes sure there is a tilt at all, as comparing two unturned blocks later would prove
    // nothing.
    EXPECT_GT(std::abs(tilt.y), 1e-4f);
    // Changes the shared random sequence between layouts. A layout that drew from it afresh would
    // turn the first block differently, and blocks would jitter each time the stack changed.
    engine.SharedRandom().Seed(99);
    stack.Push(MakeBlock());
    RunFrames(3);  // the physics-step layout runs too
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(first.GetTransform().LocalRotation(), tilt), 1.0f, 1e-5f);
}

TEST_F(ResourceStackControllerTest, AnAntennaUnderAPoleStraightAboveStacksAStraightColumn)
{
    auto& stack = MakeStack<ResourceAntennaStackController>(-1);
    // The pole end rises along its parent's local z; turned so that local z is the stack's up.
    eng::GameObject& pole = Create("Pole", &stack.GetTransform());
    pole.GetTransform().SetLocalEulerAngles({-90, 0, 0});
    eng::GameObject& end = Create("PoleEnd", &pole.GetTransform());
    stack.poleEnd = &end;
    std::vector<ResourceController*> blocks;
    for (int i = 0; i < 3; ++i) {
        blocks.push_back(&MakeBlock());
        // Set before the push, because the column's spacing and the pole's height follow from the
        // block sizes.
        blocks.back()->size = {1, 0.5f, 1};
        stack.Push(*blocks.back());
    }
    // Three blocks of 0.5 make a column 1.5 high. Without this check, a pole lying flat could pass
    // unnoticed until the position checks fail for unclear reasons.
    ASSERT_GT(end.GetTransform().Position().y, 1.4f);  // the pole really points up
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const glm::vec3 at = blocks[i]->GetTransform().LocalPosition();
        EXPECT_NEAR(at.x, 0.0f, 1e-4f);
        EXPECT_NEAR(at.z, 0.0f, 1e-4f);
        // Each block starts where the one below ends, so the heights are 0, 0.5 and 1.
        EXPECT_NEAR(at.y, 0.5f * static_cast<float>(i), 1e-4f);
    }
}

TEST_F(ResourceStackControllerTest, AnAntennaBendsTowardAPoleEndOffToTheSide)
{
    auto& stack = MakeStack<ResourceAntennaStackController>(-1);
    eng::GameObject& end = Create("PoleEnd", &stack.GetTransform());  // unturned: rises along z, off to the side
    stack.poleEnd = &end;
    std::vector<ResourceController*> blocks;
    for (int i = 0; i < 2; ++i) {
        blocks.push_back(&MakeBlock());
        stack.Push(*blocks.back());
    }
    // H = 2, the pole end at z 2: the second block sits at z = 2 x (1/2)^2.
    EXPECT_NEAR(blocks[0]->GetTransform().LocalPosition().z, 0.0f, 1e-5f);
    EXPECT_NEAR(blocks[1]->GetTransform().LocalPosition().z, 0.5f, 1e-5f);
    // Bending shifts the block sideways without lowering it: it still sits one full block height
    // up.
    EXPECT_NEAR(blocks[1]->GetTransform().LocalPosition().y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace carrying_test

// Gatherable nodes: what each swing yields, when a node counts as gathered out, what it saves, and which nodes a
// gatherer hits.
#include "game/framework/save/SavedEntityData.h"
#include "game/player/carrying/GatherableInStatesController.h"
#include "game/player/carrying/GathererController.h"
#include "game/player/carrying/GeneratorAnimation.h"
#include "game/player/carrying/ResourceGeneratorAnimationData.h"
#include "game/player/characters/CharacterAnimationController.h"
#include "tests/game/progression/unlocks/UnlockAreaFixture.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace carrying_test {
namespace {

/// Lands every flight at once with its visual made by the generator's factory.
class InstantAnimation final : public GeneratorAnimation {
public:
    // Gets the visual and returns a promise that is already resolved, so no flight time passes.
    // This lets the tests count the pieces right after a swing without running frames.
    eng::Promise<> Animate(ResourceGenerator& /*generator*/,
                           const std::shared_ptr<ResourceGeneratorAnimationData>& data) override
    {
        GetResource(*data);
        return eng::Promise<>::Resolved();
    }
};

class GatherableNodeTest : public unlock_areas_test::UnlockAreaFixture {
protected:
    // Plain pointers into the scene. They are valid only until the node's object is destroyed.
    struct Node {
        GatherableInStatesController* node = nullptr;
        eng::GameObject* model = nullptr;
        std::vector<eng::GameObject*> states;
    };

    /// A wood node at `position` with `stateCount` damage models; its thrown pieces are kept in `thrown`.
    Node MakeNode(float maxHealth, int amount, int perHit, glm::vec3 position = {0.0f, 0.0f, 2.0f},
                  int stateCount = 4)
    {
        Node made;
        // The hooks of the node and the generator wait for the end of the batch, when health,
        // amounts and states have been filled in.
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create("Node");
        object.GetTransform().SetPosition(position);
        made.model = &Create("Model", &object.GetTransform());
        for (int i = 0; i < stateCount; ++i) {
            // The damage models sit below the main model, so hiding that one hides whichever of
            // them is active.
            made.states.push_back(&Create("State", &made.model->GetTransform()));
        }
        auto& generator = object.AddComponent<ResourceGenerator>();
        // With no pause between pieces, everything a hit yields comes out during the hit itself.
        generator.interval = 0.0f;
        generator.animation = std::make_shared<InstantAnimation>();
        generator.CreateInstance([this] {
            ResourceController& block = MakeBlock(0.0, "Wood");
            // MakeBlock makes money blocks, so the kind is changed to wood before the piece is
            // handed over.
            block.resourceType = wood;
            thrown.emplace_back(&block);
            return &block;
        });
        made.node = &object.AddComponent<GatherableInStatesController>();
        made.node->maxHealth = maxHealth;
        made.node->resourcesAmount = amount;
        made.node->resourcesAmountPerHit = perHit;
        made.node->resourceType = wood;
        made.node->generator = &generator;
        made.node->resource = made.model;
        for (eng::GameObject* state : made.states) {
            made.node->states.emplace_back(state);
        }
        return made;
    }

    /// Every thrown piece not yet credited reaches the player, as the collector credits it.
    void CollectAll()
    {
        for (const auto& piece : thrown) {
            // Pieces already destroyed or credited are skipped, so the method can be called
            // repeatedly and credits a piece once.
            if (ResourceController* block = piece.Get(); block != nullptr && !block->IsCredited()) {
                block->AddToCurrency();
            }
        }
    }

    // The argument is the size of the list noted before a swing. It has to be taken again after
    // the list is cleared, or the subtraction would wrap below zero.
    int ThrownSince(std::size_t before) const { return static_cast<int>(thrown.size() - before); }

    std::vector<eng::Ref<ResourceController>> thrown;
};

TEST_F(GatherableNodeTest, NoNodeYieldsMoreThanItsAmountAndTheKillingHitThrowsTheRest)
{
    struct Row {
        const char* name;
        float maxHealth;
        int amount;
        int perHit;
        float power;
        std::vector<int> yields;  ///< per swing, up to the killing one
    };
    // In the second row the power of 6 takes 6 of 10 health and throws 6 pieces, then the killing
    // hit throws the 4 that are left. In the fourth the share is 3 of 4, so the next swing has
    // just 1 to give and the others find nothing, although the node still has health.
    const std::vector<Row> rows = {
        {"one per swing", 10, 10, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"a strong player", 10, 10, 1, 6, {6, 4}},
        {"more health than resources", 10, 5, 1, 1, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
        {"a large share per hit", 10, 4, 3, 1, {3, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"nothing to yield", 3, 0, 1, 1, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        unlock_areas_test::TestPlayer player = MakePlayer();
        player.player->playerPower = row.power;
        auto& gatherer = player.object->AddComponent<GathererController>();
        Node node = MakeNode(row.maxHealth, row.amount, row.perHit);
        std::vector<int> yields;
        for (std::size_t swing = 0; swing < row.yields.size(); ++swing) {
            // Checked before each swing, so a row's length is also the exact number of swings the
            // node must survive until.
            EXPECT_FALSE(node.node->IsDead()) << "swing " << swing;
            const std::size_t before = thrown.size();
            node.node->ResourceHit(gatherer, 1);
            yields.push_back(ThrownSince(before));
        }
        EXPECT_EQ(yields, row.yields);
        EXPECT_TRUE(node.node->IsDead());
        EXPECT_EQ(std::accumulate(yields.begin(), yields.end(), 0), row.amount);
        const std::size_t before = thrown.size();
        node.node->ResourceHit(gatherer, 1);  // a dead node gives nothing more
        EXPECT_EQ(ThrownSince(before), 0);
        // Player and node are removed, and a frame runs, before the next row builds its own, so
        // rows don't affect one another. The list is emptied last because it still refers to this
        // row's pieces.
        engine.Destroy(*player.object);
        engine.Destroy(node.node->GetGameObject());
        RunFrames(1);
        thrown.clear();
    }
}

TEST_F(GatherableNodeTest, ANodeIsGatheredOutOnlyOnceEveryPickUpIsCollectedAndItShrinksAwayWhenItDies)
{
    unlock_areas_test::TestPlayer player = MakePlayer();
    auto& gatherer = player.object->AddComponent<GathererController>();
    Node node = MakeNode(10, 10, 1);
    int collected = 0;
    int despawned = 0;
    // Held in scoped connections because the handlers capture local counters, which must not be
    // called after the test has returned.
    eng::ScopedConnection onCollected = node.node->OnGatherableResourceCollected().Connect([&] { ++collected; });
    eng::ScopedConnection onDespawn = node.node->OnGatherableDespawn().Connect([&] { ++despawned; });

    for (int swing = 0; swing < 10; ++swing) {
        node.node->ResourceHit(gatherer, 1);
    }
    EXPECT_TRUE(node.node->IsDead());
    // Dead and depleted are separate conditions: health ran out with the tenth swing, but none of
    // the ten pieces has been credited.
    EXPECT_FALSE(node.node->IsDepleted()) << "its pick-ups still lie about";
    EXPECT_TRUE(node.model->ActiveSelf());
    // Long enough for the shrinking to finish. Until then the model of the dead node is still
    // active.
    RunFor(0.8);
    EXPECT_FALSE(node.model->ActiveSelf()) << "shrunk away";
    EXPECT_EQ(despawned, 1);

    CollectAll();
    EXPECT_EQ(collected, 10);
    EXPECT_TRUE(node.node->IsDepleted());
    // The factory makes pieces worth 0 money, so 10 wood shows that each one was given its amount
    // when it was thrown.
    EXPECT_DOUBLE_EQ(Wood(), 10.0);
}

TEST_F(GatherableNodeTest, TheModelFollowsTheHealthBand)
{
    unlock_areas_test::TestPlayer player = MakePlayer();
    auto& gatherer = player.object->AddComponent<GathererController>();
    Node node = MakeNode(8, 8, 1);
    // Returns indexes, not a single value, so two models shown at once would fail the comparison.
    // Index 0 is the most damaged model and 3 the intact one.
    auto shown = [&node] {
        std::vector<int> on;
        for (std::size_t i = 0; i < node.states.size(); ++i) {
            if (node.states[i]->ActiveSelf()) {
                on.push_back(static_cast<int>(i));
            }
        }
        return on;
    };
    std::vector<std::vector<int>> bands;
    for (int swing = 0; swing < 8; ++swing) {
        node.node->ResourceHit(gatherer, 1);
        bands.push_back(shown());
    }
    // Health 7/8 and 6/8 show the intact model, ... 0 the most damaged one.
    const std::vector<std::vector<int>> expected = {{3}, {2}, {2}, {1}, {1}, {0}, {0}, {0}};
    // The indexes fit four times the health fraction, rounded up, less one: 7/8 gives 3.5 and so
    // 3, 5/8 gives 2.5 and so 2, 4/8 gives 2 and so 1. At zero health the index stays at 0 instead
    // of going negative.
    EXPECT_EQ(bands, expected);
}

TEST_F(GatherableNodeTest, WhatWasCollectedIsSavedAndADepletedNodeStaysSo)
{
    unlock_areas_test::TestPlayer player = MakePlayer();
    auto& gatherer = player.object->AddComponent<GathererController>();
    Node node = MakeNode(10, 10, 1);
    for (int swing = 0; swing < 3; ++swing) {
        node.node->ResourceHit(gatherer, 1);
    }
    CollectAll();
    node.node->ResourceHit(gatherer, 1);  // thrown but not collected: lost at a restart
    EntitySaveSystem::SavedEntityData bag;
    node.node->SaveState(bag);
    // The live health is 6 after four swings, but the saved value is 7, which matches the three
    // pieces collected. The fallback of -1 makes a missing key fail.
    EXPECT_EQ(bag.GetValue<int>(GatherableInStatesController::kCurrentHealthKey, -1), 7);
    EXPECT_EQ(bag.GetValue<int>(GatherableInStatesController::kCollectedKey, -1), 3);

    Node restored = MakeNode(10, 10, 1);
    restored.node->LoadSavedState(bag);
    EXPECT_FLOAT_EQ(restored.node->currentHealth, 7.0f);
    // Four models at 0.7 give 2.8, rounded up to 3, less one is index 2.
    EXPECT_TRUE(restored.states[2]->ActiveSelf()) << "the model for 70 % health";
    EXPECT_EQ(restored.node->ResourcesLeft(), 7);

    // Gathered out, saved, and made again: it is gone at once and stays depleted.
    for (int swing = 0; swing < 7; ++swing) {
        restored.node->ResourceHit(gatherer, 1);
    }
    // The list is shared by all nodes of the test, so this also credits the fourth piece of the
    // first node.
    CollectAll();
    ASSERT_TRUE(restored.node->IsDepleted());
    EntitySaveSystem::SavedEntityData depleted;
    restored.node->SaveState(depleted);
    Node again = MakeNode(10, 10, 1);
    int despawned = 0;
    // Connected before loading, because the despawn is announced during LoadSavedState and a later
    // listener would miss it.
    eng::ScopedConnection onDespawn = again.node->OnGatherableDespawn().Connect([&] { ++despawned; });
    again.node->LoadSavedState(depleted);
    EXPECT_TRUE(again.node->IsDepleted());
    EXPECT_FALSE(again.model->ActiveSelf());
    EXPECT_EQ(despawned, 1);
    const std::size_t before = thrown.size();
    again.node->ResourceHit(gatherer, 1);
    EXPECT_EQ(ThrownSince(before), 0);
}

TEST_F(GatherableNodeTest, ANodeWithNothingToYieldSavesItsOwnHealthAndBadSavedHealthGivesFullHealth)
{
    unlock_areas_test::TestPlayer player = MakePlayer();
    auto& gatherer = player.object->AddComponent<GathererController>();
    Node empty = MakeNode(4, 0, 1);
    empty.node->ResourceHit(gatherer, 1);
    EntitySaveSystem::SavedEntityData bag;
    empty.node->SaveState(bag);
    // With an amount of 0 there are no collected pieces to work the health out from, so the 3 is
    // simply 4 less the one hit.
    EXPECT_EQ(bag.GetValue<int>(GatherableInStatesController::kCurrentHealthKey, -1), 3);

    EntitySaveSystem::SavedEntityData bad;
    bad.SetValue(GatherableInStatesController::kCurrentHealthKey, std::numeric_limits<float>::quiet_NaN());
    // Taken as it stands, -5 collected would leave 10 + 5 = 15 resources. The expected 10 means it
    // counts as none collected.
    bad.SetValue(GatherableInStatesController::kCollectedKey, -5);
    Node node = MakeNode(10, 10, 1);
    node.node->LoadSavedState(bad);
    EXPECT_FLOAT_EQ(node.node->currentHealth, 10.0f);
    EXPECT_EQ(node.node->ResourcesLeft(), 10);
}

TEST_F(GatherableNodeTest, OneSwingHitsEveryNodeInFrontAndNoneBehind)
{
    unlock_areas_test::TestPlayer player = MakePlayer({0.0f, 0.0f, 0.0f});
    eng::GameObject& model = Create("Model", &player.object->GetTransform());
    model.AddComponent<eng::Animator>();
    auto& animation = model.AddComponent<CharacterAnimationController>();
    // The path of the swing: the strike raised on this animation below is what makes the gatherer
    // hit its nodes.
    player.player->animation = &animation;
    auto& gatherer = player.object->AddComponent<GathererController>();
    // Left and right are about 34 degrees to either side of the facing, which is along positive z,
    // so one swing covers both.
    Node left = MakeNode(10, 10, 1, {-1.0f, 0.0f, 1.5f});
    Node right = MakeNode(10, 10, 1, {1.0f, 0.0f, 1.5f});
    Node behind = MakeNode(10, 10, 1, {0.2f, 0.0f, -2.0f});  // about 174 degrees off the facing
    for (Node* node : {&left, &right, &behind}) {
        gatherer.AddResource(*node->node);
        // Adding a node again has no effect. A duplicate would make the count 5 or more and could
        // let one swing hit the same node twice.
        gatherer.AddResource(*node->node);  // once per node
    }
    EXPECT_EQ(gatherer.Resources().size(), 3u);
    RunFrames(1);
    animation.ResourceHit();  // the swing's clip event
    EXPECT_FLOAT_EQ(left.node->currentHealth, 9.0f);
    EXPECT_FLOAT_EQ(right.node->currentHealth, 9.0f);
    EXPECT_FLOAT_EQ(behind.node->currentHealth, 10.0f);

    // Resources() holds what was added, while Gatherables() leaves out what the player can't hit
    // from where it faces. With the front nodes removed the first still has an entry and the
    // second is empty.
    gatherer.RemoveResource(*left.node);
    gatherer.RemoveResource(*right.node);
    RunFrames(1);
    EXPECT_TRUE(gatherer.Gatherables().empty()) << "only the node behind is in range";
    GatherableBaseController* aimed = nullptr;
    // A node that is near but behind doesn't count as a target, so the search reports failure
    // instead of falling back to it.
    EXPECT_FALSE(gatherer.TryGetClosestGatherable(aimed));
}

}  // namespace
}  // namespace carrying_test

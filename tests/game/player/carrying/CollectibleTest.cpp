/*
 * Follows pick-ups from the moment a sensor notices them until their value is credited as money.
 * The sensor announces a pick-up that overlaps it, the collector decides by kind and by room on
 * the stack whether to take it, and its behaviour setting chooses how the block travels. Credit
 * comes when the block arrives, so the tests advance time past the delay and the flight before
 * they read the balance. Pick-ups and blocks are held through eng::Ref, which reads null once the
 * object is destroyed, and that is how the tests see that something was taken.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/framework/audio/SoundManager.h"
#include "game/framework/stage/GameManager.h"
#include "game/player/carrying/CollectibleAutoCollectController.h"
#include "game/player/carrying/CollectibleCollectController.h"
#include "game/player/carrying/CollectibleController.h"
#include "game/player/carrying/CollectibleTriggerController.h"
#include "game/player/carrying/CurrencyCollectAnimation.h"
#include "game/player/carrying/ResourceStackController.h"
#include "game/player/characters/PlayerController.h"
#include "tests/game/player/carrying/CarryingFixture.h"

#include <gtest/gtest.h>

namespace carrying_test {
namespace {

using Policy = CollectibleCollectController::CollectPolicy;

/// A small owner with stacks, as the player will be: a sensor, a collector and a stack to collect into.
class CollectibleTest : public CarryingFixture {
protected:
    CollectibleTest()
    {
        eng::PhysicsOf(engine);
        eng::GameObject& owner = Create("Carrier");
        sensor = &owner.AddComponent<CollectibleTriggerController>();
        sensor->radius = 1.0f;
        stack = &Create("CollectStack", &owner.GetTransform()).AddComponent<ResourceStackController>();
        collector = &owner.AddComponent<CollectibleCollectController>();
        collector->trigger = sensor;
        collector->stack = stack;
        // Connected on enable: switch it off and on to pick up the trigger set after it was made.
        collector->SetEnabled(false);
        collector->SetEnabled(true);
        // This count is independent of the collector, so it keeps running when a test switches the
        // collector off.
        sensor->OnCollectIntent().Connect([this](auto&, const CollectEventArgs&) { ++intents; });
    }

    // Makes a pick-up that holds one block as its child. By default it lies on the sensor, has no
    // delay and is of the money kind, so it can be collected straight away.
    CollectibleController& MakePickup(double value, glm::vec3 at = {0, 0, 0}, float delay = 0.0f,
                                      const std::shared_ptr<ResourceType>& kind = nullptr)
    {
        eng::Engine::Batch batch(engine);  // its hooks run once its fields are set, as a template's do
        eng::GameObject& object = Create("Pickup");
        object.GetTransform().SetPosition(at);
        object.AddComponent<eng::SphereCollider>().radius = 0.3f;
        auto& pickUp = object.AddComponent<CollectibleController>();
        pickUp.collectDelay = delay;
        ResourceController& block = MakeBlock(value);
        block.GetTransform().SetParent(&object.GetTransform(), false);
        // Only the kind is replaced. The amount was set by MakeBlock and stays in money.
        if (kind != nullptr) {
            block.resourceType = kind;
        }
        pickUp.resource = &block;
        return pickUp;
    }

    CollectibleTriggerController* sensor = nullptr;
    CollectibleCollectController* collector = nullptr;
    ResourceStackController* stack = nullptr;
    int intents = 0;
};

TEST_F(CollectibleTest, APickUpIgnoresTheSensorForItsDelayThenIsCollectedOnTheNextOverlappingStep)
{
    const eng::Ref<CollectibleController> pickUp(&MakePickup(5, {0, 0, 0}, 1.0f));
    int addedCallbacks = 0;
    pickUp->resource->OnResourceAddedToCurrency = [&] { ++addedCallbacks; };
    // 0.9 s is still inside the delay of 1 s. The intent count of 0 shows that the sensor doesn't
    // even announce the pick-up yet, rather than the collector turning it down.
    RunFor(0.9);
    EXPECT_FALSE(pickUp->Collected());
    EXPECT_EQ(intents, 0);
    // Brings the time to 1.05 s, just past the delay.
    RunFor(0.15);
    EXPECT_EQ(pickUp.Get(), nullptr);  // taken: its object is destroyed at once
    RunFor(1.3);                       // the block's 1.2 s flight to the stack
    EXPECT_EQ(Money(), 5.0);
    EXPECT_EQ(addedCallbacks, 1);
}

TEST_F(CollectibleTest, TheCollectSoundPlaysOnItsOwnSourceForTheFlightAndGoesWhenTheBlockLands)
{
    eng::GameObject& sounds = Create("Sound");
    sounds.AddComponent<SoundManager>();
    // 144000 samples at 48000 a second last 3 s, longer than the flight. Silence after 1.4 s
    // therefore comes from the landing and not from the clip running out.
    eng::AudioClipsOf(engine).Add(
        std::make_shared<const eng::AudioClip>("ding", 48000, std::vector<float>(48000 * 3, 0.2f)));
    collector->useSound = true;
    collector->clip = "ding";
    // Counts the playing sources below the sound manager's object, where the temporary source for
    // the collect sound is made.
    auto playing = [&] {
        int count = 0;
        for (eng::AudioSource* source : sounds.GetComponentsInChildren<eng::AudioSource>()) {
            count += source->IsPlaying() ? 1 : 0;
        }
        return count;
    };
    MakePickup(3);
    RunFor(0.1);
    EXPECT_EQ(playing(), 1);
    RunFor(1.3);  // the 1.2 s flight
    EXPECT_EQ(Money(), 3.0);
    EXPECT_EQ(playing(), 0);
    EXPECT_TRUE(sounds.GetComponentsInChildren<eng::AudioSource>().empty()) << "the temporary source is destroyed";
}

TEST_F(CollectibleTest, ThePolicyAdmitsKindsByTheList)
{
    struct Row {
        Policy policy;
        bool listMoney;
        bool listWood;
        bool admitsMoney;
    };
    // An empty list admits everything under either policy. A filled list admits just its own kinds
    // under Allow and everything except them under Deny, so listing wood alone refuses money under
    // Allow and admits it under Deny.
    const std::vector<Row> rows = {{Policy::Allow, false, false, true}, {Policy::Deny, false, false, true},
                                   {Policy::Allow, true, false, true},  {Policy::Allow, false, true, false},
                                   {Policy::Deny, true, false, false},  {Policy::Deny, false, true, true}};
    // Placed 50 units away, far outside the sensor's radius of 1, so the pick-up can't be
    // collected while CanCollect is being asked about it.
    CollectibleController& pickUp = MakePickup(1, {50, 0, 0});
    for (const Row& row : rows) {
        collector->policy = row.policy;
        collector->resourceTypes.clear();
        if (row.listMoney) {
            collector->resourceTypes.push_back(money);
        }
        if (row.listWood) {
            collector->resourceTypes.push_back(wood);
        }
        EXPECT_EQ(collector->CanCollect(pickUp), row.admitsMoney)
            << static_cast<int>(row.policy) << row.listMoney << row.listWood;
    }
}

TEST_F(CollectibleTest, AFullStackKeepsThePickUpAnnouncedAndUntouchedUntilThereIsRoom)
{
    collector->behaviour = CollectBehaviourType::Stack;
    // One place, taken by the filler, leaves no room for the block of the pick-up.
    stack->SetSize(1);
    ResourceController& filler = MakeBlock();
    stack->Push(filler);
    const eng::Ref<CollectibleController> pickUp(&MakePickup(7));
    RunFrames(10);
    EXPECT_GT(intents, 3);  // announced at every step
    ASSERT_NE(pickUp.Get(), nullptr);
    EXPECT_FALSE(pickUp->Collected());

    // Making room is enough. The pick-up is still being announced, so a later step collects it
    // without a further call.
    stack->Remove(filler);
    RunFor(0.4);
    EXPECT_EQ(pickUp.Get(), nullptr);
    EXPECT_EQ(Money(), 7.0);
    // Credited blocks leave the stack before they go: no dead entry keeps its room taken.
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_TRUE(stack->CanFit(1));
}

TEST_F(CollectibleTest, WithoutCreditTheStackBehaviourKeepsTheBlockOnTheStack)
{
    collector->behaviour = CollectBehaviourType::Stack;
    collector->addToCurrency = false;
    const eng::Ref<CollectibleController> pickUp(&MakePickup(7));
    // The block begins as a child of the pick-up, which is destroyed when taken. That the block
    // outlives it shows that it was moved off first.
    const eng::Ref<ResourceController> block = pickUp->resource;
    RunFor(0.4);
    EXPECT_EQ(pickUp.Get(), nullptr);
    ASSERT_NE(block.Get(), nullptr);
    EXPECT_TRUE(stack->Contains(*block.Get()));
    EXPECT_EQ(Money(), 0.0);
}

TEST_F(CollectibleTest, TheSensorSeesAtMostTenPickUpsInOneStep)
{
    // An active collector would take the pick-ups and destroy them, and the later steps would then
    // see fewer than eleven.
    collector->SetEnabled(false);  // only count the announcements
    for (int i = 0; i < 11; ++i) {
        // The eleven are 0.05 apart, so the last lies at 0.5, well within the radius of 1. What
        // leaves one out is the limit and not the distance.
        MakePickup(1, {0.05f * static_cast<float>(i), 0, 0});
    }
    RunFrames(3);
    ASSERT_GT(intents, 0);
    // A multiple of ten holds however many physics steps fit into the three frames. Eleven
    // announcements in one step would break it.
    EXPECT_EQ(intents % 10, 0);
    EXPECT_EQ(sensor->numResults, 10);
}

TEST_F(CollectibleTest, PickUpsOfAnotherKindOrOutOfReachStayWhereTheyAre)
{
    collector->resourceTypes = {money};
    const eng::Ref<CollectibleController> woodPickUp(&MakePickup(2, {0, 0, 0}, 0.0f, wood));
    const eng::Ref<CollectibleController> farPickUp(&MakePickup(3, {20, 0, 0}));
    // Longer than the 1.2 s flight, so a pick-up taken by mistake would have been credited by the
    // time the balance is read.
    RunFor(1.5);
    EXPECT_NE(woodPickUp.Get(), nullptr);
    EXPECT_NE(farPickUp.Get(), nullptr);
    EXPECT_EQ(Money(), 0.0);
}

TEST_F(CollectibleTest, TwoCollectorsOnOneSensorCreditAPickUpOnce)
{
    auto& second = sensor->GetGameObject().AddComponent<CollectibleCollectController>();
    second.trigger = sensor;
    second.stack = stack;
    // Toggled for the same reason as in the fixture: the trigger was assigned after the component
    // was enabled.
    second.SetEnabled(false);
    second.SetEnabled(true);
    MakePickup(4);
    RunFor(1.5);
    // Both collectors hear the same announcement. Two credits would make 8.
    EXPECT_EQ(Money(), 4.0);
}

TEST_F(CollectibleTest, TheGenerateBehaviourFliesTheBlockThenNewPiecesAndCreditsTheTotalOnce)
{
    auto& generator = MakeGenerator(std::make_shared<CurrencyCollectAnimation>());
    // The generator needs a target for its flights, here the same stack the collector uses.
    generator.To(stack);
    collector->behaviour = CollectBehaviourType::Generate;
    collector->generator = &generator;
    const eng::Ref<CollectibleController> pickUp(&MakePickup(30));
    const eng::Ref<ResourceController> block = pickUp->resource;
    RunFrames(2);
    // After two frames the block has no parent, so destroying the pick-up can't take it along.
    EXPECT_EQ(block.Get() != nullptr && block->GetTransform().Parent() == nullptr, true);  // flying on its own
    RunFor(1.5);
    EXPECT_EQ(pickUp.Get(), nullptr);
    // The 30 is shared between the block and the new pieces, which the factory makes with an
    // amount of 0. Crediting the full value for the block and again for the pieces would exceed
    // it.
    EXPECT_DOUBLE_EQ(Money(), 30.0);
}

TEST_F(CollectibleTest, TheAutoCollectorTakesAPickUpInItsFirstCollectableFrameAndCreditsItOnce)
{
    // With the collector off and the pick-up 40 units away, the sweeper is the only one that can
    // take it.
    collector->SetEnabled(false);
    auto& generator = MakeGenerator(std::make_shared<CurrencyCollectAnimation>(), "AutoGenerator");
    generator.To(stack);
    auto& sweeper = Create("Sweeper").AddComponent<CollectibleAutoCollectController>();
    sweeper.generator = &generator;
    const eng::Ref<CollectibleController> pickUp(&MakePickup(12, {40, 0, 0}, 0.5f));
    // The two waits straddle the delay of 0.5 s: at 0.45 s the pick-up is still there, at 0.55 s
    // it is gone.
    RunFor(0.45);
    EXPECT_NE(pickUp.Get(), nullptr);
    RunFor(0.1);
    EXPECT_EQ(pickUp.Get(), nullptr);
    RunFor(2.0);
    EXPECT_DOUBLE_EQ(Money(), 12.0);  // the flights credit and the sweeper's own credit finds them paid
}

TEST_F(CollectibleTest, AnAutoCollectablePickUpHandsItselfToTheSensorWhereverItLies)
{
    {
        eng::Engine::Batch batch(engine);
        // The sensor it reaches is the one of the game manager's player.
        auto& player = Create("Player").AddComponent<PlayerController>();
        // Without this link the pick-up, 60 units from the sensor, would have no way to reach it.
        player.collectibleTrigger = sensor;
        Create("GameManager").AddComponent<GameManager>().player = &player;
        eng::GameObject& object = Create("FarPickup");
        object.GetTransform().SetPosition({60, 0, 0});
        auto& pickUp = object.AddComponent<CollectibleController>();
        pickUp.collectDelay = 0.0f;
        pickUp.autoCollectable = true;
        ResourceController& block = MakeBlock(6);
        block.GetTransform().SetParent(&object.GetTransform(), false);
        pickUp.resource = &block;
    }
    // Taking the 1.2 s flight into account, no money at 1.9 s means the hand-over came later than
    // 0.7 s, and the money at 3.4 s means it came by 2.2 s. A delay of 0 therefore doesn't make an
    // auto-collectable pick-up go at once.
    RunFor(1.9);
    EXPECT_EQ(Money(), 0.0);
    RunFor(1.5);
    EXPECT_EQ(Money(), 6.0);
}

}  // namespace
}  // namespace carrying_test

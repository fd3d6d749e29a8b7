// The player: its avatars and their speeds, tools, spend generators, and the carrying flag of its animator.
#include "game/player/characters/MultiCharacterPlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/AnimatorSystem.h"
#include "game/player/carrying/ResourceController.h"
#include "game/player/carrying/ResourceType.h"
#include "game/player/characters/IResourceHitListener.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace player_test {

/// Stands in for the gatherer: counts the strikes of the avatar it listens to.
class StrikeCounter final : public eng::Component, public IResourceHitListener {
public:
    int strikes = 0;
    // Drops the old connection before making a new one, so repeated calls leave at most one
    // animation connected. Null just disconnects.
    void ListenToResourceHits(CharacterAnimationController* animation) override
    {
        connection_.Reset();
        if (animation != nullptr) {
            connection_ = animation->OnResourceHit().Connect([this] { ++strikes; });
        }
    }

private:
    // The connected lambda captures this component, so the connection is kept as a member and goes
    // away with it.
    eng::ScopedConnection connection_;
};

// Builds a player whose two avatars have different speeds, so a test can tell from a number which
// avatar, or which override, a value came from.
class MultiCharacterPlayerControllerTest : public eng::test::SceneFixture {
protected:
    MultiCharacterPlayerControllerTest()
    {
        // The graph is registered here, before an avatar exists, because MakeAvatar refers to it
        // by the name "Avatar". Its Bool parameters are the flags the tool and carrying tests read
        // back.
        eng::data::Diagnostics diagnostics;
        auto graph = eng::ParseAnimatorGraph(R"({"parameters": [{"name": "Carrying", "type": "Bool"},
            {"name": "Hammer", "type": "Bool"}, {"name": "Mop", "type": "Bool"}],
            "states": [{"name": "Idle"}]})",
                                             "test graph", diagnostics);
        EXPECT_TRUE(graph != nullptr && diagnostics.Empty());
        eng::AnimatorsOf(engine).AddGraph("Avatar", *graph);
    }

    /// An avatar model under the player, with its own animator and animation controller.
    Character& MakeAvatar(MultiCharacterType type, float speed)
    {
        // The model is parented to the player and the avatar joins the controller's list below, so
        // player and controller must be set before this helper is called.
        eng::GameObject& model = Create(std::string(eng::data::EnumName(type)), &player->GetTransform());
        model.AddComponent<eng::Animator>().controller = "Avatar";
        auto& animation = model.AddComponent<CharacterAnimationController>();
        auto& avatar = model.AddComponent<Character>();
        avatar.characterType = type;
        avatar.moveSpeed = speed;
        // The other speeds derive from the one given: 7 yields 3.5 backwards and 8 for rotation,
        // 20 yields 10 and 21.
        avatar.moveSpeedBackwards = speed / 2.0f;
        avatar.rotationSpeed = 1.0f + speed;
        avatar.animationController = &animation;
        controller->characters.push_back(&avatar);
        return avatar;
    }

    /// The player with a Main and an RV_Kart avatar, Main current, started.
    void MakePlayer()
    {
        // Held by pointer so that the batch can be ended in the middle of the method: the avatars
        // are built inside it, and the change of character comes after it.
        auto batch = std::make_unique<eng::Engine::Batch>(engine);
        player = &Create("Player");
        controller = &player->AddComponent<MultiCharacterPlayerController>();
        counter = &player->AddComponent<StrikeCounter>();
        main = &MakeAvatar(MultiCharacterType::Main, 7.0f);
        kart = &MakeAvatar(MultiCharacterType::RV_Kart, 20.0f);
        // Both avatars start out active, so the kart is hidden by hand to leave Main as the one on
        // show.
        kart->GetGameObject().SetActive(false);
        batch.reset();
        controller->ChangeCharacter(*main);
        // The controller sets its on-foot speed when it starts, so a frame has to run before a
        // test reads moveSpeed.
        RunFrames(1);
    }

    static bool Shown(const Character& avatar) { return avatar.GetGameObject().ActiveSelf(); }

    eng::GameObject* player = nullptr;
    MultiCharacterPlayerController* controller = nullptr;
    StrikeCounter* counter = nullptr;
    Character* main = nullptr;
    Character* kart = nullptr;
};

TEST_F(MultiCharacterPlayerControllerTest, TheVehicleAndTheOnFootSpeedsOverrideTheAvatars)
{
    MakePlayer();
    EXPECT_EQ(controller->moveSpeed, 10.0f);  // set at start, whatever Main says
    controller->SetInVehicle(true);
    EXPECT_EQ(controller->CurrentCharacter(), kart);
    EXPECT_TRUE(Shown(*kart));
    EXPECT_FALSE(Shown(*main));
    // The kart's own speed is 20, so 15 can only be the vehicle override.
    EXPECT_EQ(controller->moveSpeed, 15.0f);
    EXPECT_EQ(controller->moveBackwardsSpeed, 10.0f);  // the rest comes from the avatar
    EXPECT_EQ(controller->rotationSpeed, 21.0f);
    EXPECT_EQ(controller->Animation(), kart->AnimationController());

    controller->SetInVehicle(false);
    EXPECT_FALSE(controller->InVehicle());
    EXPECT_EQ(controller->CurrentCharacter(), main);
    EXPECT_TRUE(Shown(*main));
    EXPECT_FALSE(Shown(*kart));
    EXPECT_EQ(controller->moveSpeed, 10.0f);
}

TEST_F(MultiCharacterPlayerControllerTest, AskingForTheCurrentOrAMissingAvatarChangesNothing)
{
    MakePlayer();
    // A marker that matches neither the avatars' speeds of 7 and 20 nor the overrides of 10 and
    // 15: if a refused change applied speeds again, the 3 would be lost.
    controller->moveSpeed = 3.0f;
    EXPECT_FALSE(controller->TryChangeCharacter(MultiCharacterType::Main));
    EXPECT_EQ(controller->moveSpeed, 3.0f);

    // The player has no Golf_Kart avatar. The request is refused with a log line, and the current
    // avatar stays current and visible.
    EXPECT_FALSE(controller->TryChangeCharacter(MultiCharacterType::Golf_Kart));
    // Stops the test here if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(logs->Lines().empty());
    EXPECT_EQ(logs->Lines().back().text, "Could Not Find Character with type Golf_Kart");
    EXPECT_EQ(controller->CurrentCharacter(), main);
    EXPECT_TRUE(Shown(*main));
    EXPECT_EQ(controller->moveSpeed, 3.0f);
}

TEST_F(MultiCharacterPlayerControllerTest, StrikesReachTheGathererOnceFromTheCurrentAvatarOnly)
{
    MakePlayer();
    // Going to the kart and back makes the counter listen to Main a second time. A connection left
    // over from the first time would count Main's strike twice, and one left on the kart would
    // count the kart's strike as well, so the total of 1 rules out both.
    controller->TryChangeCharacter(MultiCharacterType::RV_Kart);
    controller->TryChangeCharacter(MultiCharacterType::Main);
    main->AnimationController()->ResourceHit();
    kart->AnimationController()->ResourceHit();
    EXPECT_EQ(counter->strikes, 1);
}

TEST_F(MultiCharacterPlayerControllerTest, AToolIsShownWithItsAnimatorFlagAndNoneHidesThemAll)
{
    MakePlayer();
    eng::GameObject& hammer = Create("Hammer", &main->GetTransform());
    eng::GameObject& mop = Create("Mop", &main->GetTransform());
    // The string in each entry matches a Bool parameter of the test graph, which is where the
    // flags checked below live.
    main->tools = {{&hammer, ToolType::Hammer, "Hammer"}, {&mop, ToolType::Mop, "Mop"}};
    eng::Animator& animator = *main->AnimationController()->Animator();

    EXPECT_TRUE(main->TryChangeTool(ToolType::Mop));
    EXPECT_EQ(main->CurrentTool(), ToolType::Mop);
    EXPECT_TRUE(mop.ActiveSelf());
    EXPECT_FALSE(hammer.ActiveSelf());
    EXPECT_TRUE(animator.GetBool("Mop"));
    EXPECT_FALSE(animator.GetBool("Hammer"));

    EXPECT_FALSE(main->TryChangeTool(ToolType::Wrench));  // not held: every tool goes away, the current stays
    EXPECT_FALSE(mop.ActiveSelf());
    // Returns false like the tool that is not held, but unlike it does change the current tool, to
    // None. A caller can't take false to mean that nothing changed.
    EXPECT_FALSE(main->TryChangeTool(ToolType::None));
    EXPECT_EQ(main->CurrentTool(), ToolType::None);
    EXPECT_FALSE(hammer.ActiveSelf());
    EXPECT_FALSE(mop.ActiveSelf());
    EXPECT_FALSE(animator.GetBool("Mop"));
    EXPECT_FALSE(animator.GetBool("Hammer"));
}

TEST_F(MultiCharacterPlayerControllerTest, SpendsThroughTheGeneratorOfTheKindOrTheDefaultOne)
{
    MakePlayer();
    auto money = std::make_shared<ResourceType>(ResourceType{"money", "", "", "", ""});
    auto wood = std::make_shared<ResourceType>(ResourceType{"wood", "", "", "", ""});
    auto& fallback = Create("Spend").AddComponent<ResourceGenerator>();
    auto& forWood = Create("Spend Wood").AddComponent<ResourceSpendGenerator>();
    // A separate object from the wood asked for below, so the lookup succeeds only if kinds are
    // compared by id and not by pointer.
    forWood.currencyType = std::make_shared<ResourceType>(ResourceType{"wood", "", "", "", ""});  // same id
    controller->spendGenerator = &fallback;
    controller->spendGenerators = {&forWood};
    EXPECT_EQ(controller->GetSpendGenerator(wood.get()), &forWood);
    EXPECT_EQ(controller->GetSpendGenerator(money.get()), &fallback);
    // Null is a valid argument and gets the default generator, as a kind without a generator of
    // its own does.
    EXPECT_EQ(controller->GetSpendGenerator(nullptr), &fallback);
}

TEST_F(MultiCharacterPlayerControllerTest, TheAnimatorShowsWhetherThePlayerCarriesAnything)
{
    MakePlayer();
    auto& stack = Create("Carry Stack").AddComponent<ResourceStackController>();
    // The stack is attached after the player has started. The flag is read after a frame has run,
    // both for the empty stack and for the one holding a block.
    controller->carryStack = &stack;
    eng::Animator& animator = *main->AnimationController()->Animator();
    RunFrames(1);
    EXPECT_FALSE(animator.GetBool("Carrying"));
    auto& block = Create("Block").AddComponent<ResourceController>();
    ASSERT_TRUE(stack.Push(block));
    RunFrames(1);
    EXPECT_TRUE(animator.GetBool("Carrying"));
}

}  // namespace player_test

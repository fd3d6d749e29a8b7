// The character controller: motors, input gating, forwarding to the motor and the state machine.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Expects.h"
#include "game/framework/util/StateMachine.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/characters/AICharacterIdleState.h"
#include "game/player/characters/CharacterAnimationController.h"
#include "game/player/characters/CharacterMotor.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace characters_test {

/// A motor that moves at a set velocity and records the requests it gets.
class FakeMotor final : public CharacterMotor {
public:
    // Fills the inherited velocity by hand, so the controller's speed and movement answers can be
    // tested without real motion.
    void SetVelocity(const glm::vec3& v) { velocity_ = v; }
    bool MovePosition(const glm::vec3& position) override
    {
        // The move lands at once and in full, with no collision or path in the way.
        GetTransform().SetPosition(position);
        return true;
    }
    bool LookAt(const glm::vec3& direction) override
    {
        looks.push_back(direction);
        return true;
    }
    // Directions in the order they arrived, unnormalised, so a test can compare the whole history
    // and not just the last request.
    std::vector<glm::vec3> looks;
};

namespace {

// Builds characters from fake motors, so what is tested is the controller's own choice of motor
// and its forwarding, not physics or navigation. Motors are kept in `fakes` in the order they are
// listed on the controller, so `fakes[i]` is motor index i.
class AICharacterControllerTest : public eng::test::SceneFixture {
protected:
    /// A character with `motorCount` motors, its model 1 m ahead of its root.
    AICharacterController& MakeCharacter(int motorCount)
    {
        // Holds back the component hooks until the function returns, when the model and the motor
        // list have been filled in. Without it the controller's hooks could run on a half-built
        // character.
        eng::Engine::Batch batch(engine);
        object = &Create("Customer");
        for (int i = 0; i < motorCount; ++i) {
            fakes.push_back(&object->AddComponent<FakeMotor>());
        }
        auto& controller = object->AddComponent<AICharacterController>();
        model = &Create("Model", &object->GetTransform());
        model->GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        controller.character = model;
        // `fakes` is not emptied between calls, so a second character in the same test would also
        // be given the first one's motors. Make one character per test.
        for (FakeMotor* motor : fakes) {
            controller.motors.emplace_back(motor);
        }
        return controller;
    }

    // Null until MakeCharacter has run. These only point at what the scene made; the fixture does
    // not delete it.
    eng::GameObject* object = nullptr;
    eng::GameObject* model = nullptr;
    std::vector<FakeMotor*> fakes;
};

TEST_F(AICharacterControllerTest, OnlyTheFirstMotorRunsOnceTheCharacterHasStarted)
{
    AICharacterController& character = MakeCharacter(2);
    EXPECT_EQ(character.CurrentMotor(), fakes[0]);
    EXPECT_FALSE(fakes[0]->Enabled()) << "every motor starts disabled";
    EXPECT_FALSE(fakes[1]->Enabled());
    // The first frame starts the character. Until then the current motor is already chosen but
    // stays disabled, which is why the checks above differ from those below.
    RunFrames(1);
    EXPECT_TRUE(fakes[0]->Enabled());
    EXPECT_FALSE(fakes[1]->Enabled());
    EXPECT_NE(object->GetComponent<StateMachine>(), nullptr) << "a state machine is added when missing";
}

TEST_F(AICharacterControllerTest, AMotorThatIsNotCurrentStaysOffWhenInputComesBack)
{
    AICharacterController& character = MakeCharacter(2);
    RunFrames(1);
    // Switches the second motor on behind the controller's back. DisableInput must then turn off
    // both motors, not just the current one, and EnableInput must bring back only the current one.
    fakes[1]->SetEnabled(true);
    character.DisableInput();
    EXPECT_FALSE(fakes[0]->Enabled());
    EXPECT_FALSE(fakes[1]->Enabled());
    character.EnableInput();
    EXPECT_TRUE(fakes[0]->Enabled());
    EXPECT_FALSE(fakes[1]->Enabled());
}

TEST_F(AICharacterControllerTest, SwitchingToTheCurrentMotorDoesNotReEnableIt)
{
    AICharacterController& character = MakeCharacter(2);
    RunFrames(1);
    character.DisableInput();
    // Index 0 is already current, so this changes nothing and the motor stays off as DisableInput
    // left it. A real switch, as to index 1 below, enables the new motor even though input was
    // disabled before.
    character.SetCurrentMotor(0);
    EXPECT_FALSE(fakes[0]->Enabled());
    character.SetCurrentMotor(1);
    EXPECT_EQ(character.CurrentMotor(), fakes[1]);
    EXPECT_TRUE(fakes[1]->Enabled());
    character.SetCurrentMotor<FakeMotor>();  // the first FakeMotor on the object
    EXPECT_EQ(character.CurrentMotor(), fakes[0]);
    EXPECT_TRUE(fakes[0]->Enabled());
    EXPECT_FALSE(fakes[1]->Enabled());
}

TEST_F(AICharacterControllerTest, AMotorIndexOutsideTheListIsAProgrammingError)
{
    AICharacterController& character = MakeCharacter(2);
    // With two motors the valid indices are 0 and 1, so -1 and 2 are the nearest values outside on
    // either side. The failed calls must leave the current motor as it was.
    EXPECT_THROW(character.SetCurrentMotor(-1), eng::ProgrammingError);
    EXPECT_THROW(character.SetCurrentMotor(2), eng::ProgrammingError);
    EXPECT_EQ(character.CurrentMotor(), fakes[0]);
}

TEST_F(AICharacterControllerTest, WithoutMotorsRequestsAnswerFalseAndNothingMoves)
{
    // An empty motor list is a legal setup: requests answer false and queries give zero or null,
    // rather than failing as a bad index does.
    AICharacterController& character = MakeCharacter(0);
    RunFrames(1);
    EXPECT_EQ(character.CurrentMotor(), nullptr);
    EXPECT_FALSE(character.MovePosition({3, 0, 3}));
    EXPECT_FALSE(character.SetDestination({3, 0, 3}));
    EXPECT_FALSE(character.Stop());
    EXPECT_FALSE(character.LookAt(glm::vec3(1, 0, 0)));
    EXPECT_FALSE(character.IsMoving());
    EXPECT_EQ(character.Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(object->GetTransform().Position(), glm::vec3(0.0f));
}

TEST_F(AICharacterControllerTest, ADeadCharacterHasNoSpeedWhileItsMotorStillMoves)
{
    AICharacterController& character = MakeCharacter(1);
    RunFrames(1);
    // Speed is the length of the velocity: the square root of 3 x 3 + 4 x 4 is 5.
    fakes[0]->SetVelocity({3, 0, 4});
    EXPECT_FLOAT_EQ(character.CurrentSpeed(), 5.0f);
    character.SetAlive(false);
    EXPECT_FLOAT_EQ(character.CurrentSpeed(), 0.0f);
    // Being alive gates only the reported speed. IsMoving still goes by the motor's velocity, so
    // callers can't use one in place of the other.
    EXPECT_TRUE(character.IsMoving());
}

TEST_F(AICharacterControllerTest, ReachingIsMeasuredFromTheRootNotTheModel)
{
    AICharacterController& character = MakeCharacter(1);
    // The root is at the origin and the model at z 1. The point (0, 0, 1) is therefore 1 m away:
    // outside a reach of 0.9, but inside a reach of exactly 1, so the limit itself counts as
    // reached.
    EXPECT_TRUE(character.HasReached({0.0f, 0.0f, 0.0f}, 0.1f));
    EXPECT_FALSE(character.HasReached({0.0f, 0.0f, 1.0f}, 0.9f)) << "the model stands there, the root does not";
    EXPECT_TRUE(character.HasReached({0.0f, 0.0f, 1.0f}, 1.0f));
}

TEST_F(AICharacterControllerTest, LooksFromTheModelAtATargetAndANullTargetClearsTheLook)
{
    AICharacterController& character = MakeCharacter(1);
    eng::GameObject& bench = Create("Bench");
    // Seen from the model at (0, 0, 1) the bench lies along (4, 0, 0). Seen from the root it would
    // be (4, 0, 1), so the recorded direction shows which of the two was used.
    bench.GetTransform().SetPosition({4.0f, 0.0f, 1.0f});
    EXPECT_TRUE(character.LookAt(&bench.GetTransform()));
    // The cast picks the overload that takes a transform. The null reaches the motor as a zero
    // direction, which is the second entry expected below.
    EXPECT_TRUE(character.LookAt(static_cast<const eng::Transform*>(nullptr)));
    EXPECT_EQ(fakes[0]->looks, (std::vector<glm::vec3>{{4.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}));
}

TEST_F(AICharacterControllerTest, StateChangesGoToTheStateMachineOnItsNextUpdate)
{
    AICharacterController& character = MakeCharacter(1);
    RunFrames(1);
    AICharacterIdleState* idle = character.GetState<AICharacterIdleState>();
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->character.Get(), &character) << "a state knows its character";
    character.ChangeState<AICharacterIdleState>();
    // ChangeState only files the request. The current state is still null here and becomes the
    // idle state when the state machine updates in the next frame.
    EXPECT_EQ(character.GetStateMachine()->CurrentState(), nullptr);
    RunFrames(1);
    EXPECT_EQ(character.GetStateMachine()->CurrentState(), idle);
    EXPECT_EQ(character.GetState<AICharacterIdleState>(), idle) << "one state of each type";
}

TEST_F(AICharacterControllerTest, TheToolStrikeOfTheSwingClipReachesTheGatherer)
{
    eng::data::Diagnostics diagnostics;
    // Idle goes to Swing on the trigger, and Swing returns to Idle once it has played through. The
    // strike event sits at 0.4 s of the 0.8 s swing, and the run times below are chosen around it.
    auto graph = eng::ParseAnimatorGraph(R"({
        "parameters": [{"name": "swing", "type": "Trigger"}],
        "states": [{"name": "Idle", "length": 1.0, "loop": true},
                   {"name": "Swing", "length": 0.8, "events": [{"time": 0.4, "name": "ResourceHit"}]}],
        "transitions": [{"from": "Idle", "to": "Swing", "conditions": [{"parameter": "swing", "mode": "If"}]},
                        {"from": "Swing", "to": "Idle", "hasExitTime": true, "exitTime": 1.0}]})",
                                         "gatherer", diagnostics);
    ASSERT_NE(graph, nullptr);
    // The animator finds its graph by name, so the name given here must match its `controller`
    // field.
    eng::AnimatorsOf(engine).AddGraph("Gatherer", *graph);
    eng::GameObject& avatar = Create("Model");
    auto& animator = avatar.AddComponent<eng::Animator>();
    animator.controller = "Gatherer";
    auto& animation = avatar.AddComponent<CharacterAnimationController>();
    int hits = 0;
    // The connection lasts as long as this object, so it has to be kept in a variable. The handler
    // refers to `hits`, which is declared first and so outlives it.
    eng::ScopedConnection listening = animation.OnResourceHit().Connect([&] { ++hits; });
    animator.SetTrigger("swing");
    // 0.3 s stops short of the strike at 0.4 s. The next 0.3 s carries the swing to about 0.6 s,
    // past the strike, which must be counted exactly once.
    RunFor(0.3);
    EXPECT_EQ(hits, 0);
    RunFor(0.3);
    EXPECT_EQ(hits, 1);
    avatar.SetActive(false);  // off with its object: the animator's events no longer reach it
    avatar.SetActive(true);
    RunFor(1.0);
    EXPECT_EQ(hits, 1);
}

}  // namespace
}  // namespace characters_test

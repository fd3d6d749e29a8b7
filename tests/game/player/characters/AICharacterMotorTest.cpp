// Customers and workers on the navigation mesh: the agent motor.
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/characters/AICharacterMotor.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace characters_test {
namespace {

/// A 20 x 20 ground with a 4 x 2 x 4 rock in the middle; the mesh is built before any character exists.
class AICharacterMotorTest : public eng::test::SceneFixture {
protected:
    AICharacterMotorTest()
    {
        Create("Ground").AddComponent<eng::nav::NavMeshSource>().size = {20.0f, 0.0f, 20.0f};
        eng::GameObject& rock = Create("Rock");
        // The rock is 2 m high and centred at y 1, so it stands on the ground, and it covers x and
        // z from -2 to 2.
        rock.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        rock.AddComponent<eng::nav::NavMeshObstacle>().size = {4.0f, 2.0f, 4.0f};
        auto& surface = Create("NavMesh").AddComponent<eng::nav::NavMeshSurface>();
        surface.settings.tileSize = 32;
        // Built last, when the ground and the rock are both in the scene. A failed build shows up
        // here rather than as customers that refuse to walk.
        EXPECT_TRUE(surface.BuildNavMesh());
    }

    AICharacterController& MakeCustomer(const glm::vec3& position)
    {
        // The hooks wait until the agent, motor and model are all connected, so the controller
        // never starts without its motor.
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create("Customer");
        object.GetTransform().SetPosition(position);
        agent = &object.AddComponent<eng::nav::NavMeshAgent>();
        motor = &object.AddComponent<AICharacterMotor>();
        auto& controller = object.AddComponent<AICharacterController>();
        model = &Create("Model", &object.GetTransform());
        controller.character = model;
        // Replaces the whole list, leaving the agent motor as the only one and therefore the
        // current one.
        controller.motors = {motor};
        return controller;
    }

    // Set by MakeCustomer and null before it. They follow the customer made last.
    eng::nav::NavMeshAgent* agent = nullptr;
    AICharacterMotor* motor = nullptr;
    eng::GameObject* model = nullptr;
};

TEST_F(AICharacterMotorTest, ACustomerWalksAroundTheRockToItsDestination)
{
    // Start and goal lie on opposite sides of the rock, both with z inside its -2 to 2 span, so
    // the straight line between them would cut through it. Only a path from the mesh gets there
    // cleanly.
    AICharacterController& customer = MakeCustomer({-7.0f, 0.0f, 0.5f});
    customer.moveSpeed = 4.0f;
    customer.moveSpeedMultiplier = 1.5f;
    RunFrames(1);
    ASSERT_TRUE(customer.SetDestination({7.0f, 0.0f, -0.5f}));
    bool enteredRock = false;
    float fastest = 0.0f;
    // The frame limit makes a customer that gets stuck fail the check after the loop instead of
    // hanging the test.
    for (int frame = 0; frame < 600 && !customer.HasReached({7.0f, 0.0f, -0.5f}, 0.5f); ++frame) {
        RunFrames(1);
        const glm::vec3 p = customer.GetTransform().Position();
        // Tests the rock's footprint only: half of its 4 m width is 2 m each way from the centre,
        // and height does not matter.
        enteredRock = enteredRock || (std::abs(p.x) < 2.0f && std::abs(p.z) < 2.0f);
        fastest = std::max(fastest, glm::length(customer.Velocity()));
    }
    EXPECT_TRUE(customer.HasReached({7.0f, 0.0f, -0.5f}, 0.5f));
    EXPECT_FALSE(enteredRock);
    EXPECT_FLOAT_EQ(agent->speed, 6.0f) << "the motor's speed times the multiplier";
    EXPECT_LE(fastest, 6.0f + 1e-3f);
    // The agent's speed is 4 x 1.5 = 6. A customer that ignored the multiplier could not pass 4,
    // so going above 5 shows that it reaches the actual walk.
    EXPECT_GT(fastest, 5.0f);
    EXPECT_FALSE(agent->updateRotation) << "the motor turns the model";
    // The quaternion is written w first, so this is no rotation at all: the root keeps its heading
    // while the model below it turns.
    EXPECT_EQ(customer.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(AICharacterMotorTest, TheModelFacesTheWalkAndStopHoldsTheCustomer)
{
    AICharacterController& customer = MakeCustomer({-7.0f, 0.0f, 6.0f});
    RunFrames(1);
    ASSERT_TRUE(customer.SetDestination({7.0f, 0.0f, 6.0f}));
    RunFor(0.5);
    // Flattened to the ground and normalised below, so the dot product compares headings only.
    // More than 0.999 allows the model to be about 2.5 degrees off.
    const glm::vec3 v = customer.Velocity();
    // A frame behind the agent's steering: the agent moves after the per-frame hooks that turn the model.
    EXPECT_GT(glm::dot(model->GetTransform().Forward(), glm::normalize(glm::vec3(v.x, 0.0f, v.z))), 0.999f);
    ASSERT_TRUE(customer.Stop());
    RunFor(1.0);  // brakes to a stand
    // Taken after braking has ended, so the later comparisons can ask for exact equality: a held
    // customer must neither drift nor turn.
    const glm::vec3 held = customer.GetTransform().Position();
    const glm::vec3 facing = model->GetTransform().Forward();
    RunFor(0.5);
    EXPECT_EQ(customer.GetTransform().Position(), held);
    EXPECT_FALSE(customer.IsMoving());
    EXPECT_EQ(model->GetTransform().Forward(), facing) << "standing still keeps the facing";
    ASSERT_TRUE(customer.SetDestination({7.0f, 0.0f, 6.0f}));
    RunFor(0.5);
    EXPECT_GT(customer.GetTransform().Position().x, held.x + 0.5f) << "a new destination lifts the stop";
}

TEST_F(AICharacterMotorTest, OffTheMeshADestinationIsRefusedButThePositionCanStillBeSet)
{
    // The ground reaches only 10 m from the centre, so (40, 40) has no mesh under it.
    AICharacterController& customer = MakeCustomer({40.0f, 0.0f, 40.0f});
    RunFrames(1);
    ASSERT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(customer.SetDestination({0.0f, 0.0f, 6.0f}));
    RunFor(0.5);
    EXPECT_EQ(customer.GetTransform().Position(), glm::vec3(40.0f, 0.0f, 40.0f));
    // Setting a position needs no path, so it works even from off the mesh and lands exactly on
    // the point asked for. This is how a stranded customer can be brought back.
    EXPECT_TRUE(customer.MovePosition({-6.0f, 0.0f, 6.0f}));
    EXPECT_EQ(customer.GetTransform().Position(), glm::vec3(-6.0f, 0.0f, 6.0f));
}

TEST_F(AICharacterMotorTest, SwitchingTheMotorOffSwitchesTheAgentOff)
{
    AICharacterController& customer = MakeCustomer({-6.0f, 0.0f, 6.0f});
    // The motor is enabled when the character starts, so a frame has to pass before the agent is
    // on.
    RunFrames(1);
    EXPECT_TRUE(agent->Enabled());
    customer.DisableInput();
    // The agent follows the motor within the same call, with no frame in between. While it is off,
    // a destination is refused rather than stored for later.
    EXPECT_FALSE(agent->Enabled());
    EXPECT_FALSE(customer.SetDestination({6.0f, 0.0f, 6.0f}));
    customer.EnableInput();
    EXPECT_TRUE(agent->Enabled());
    EXPECT_TRUE(customer.SetDestination({6.0f, 0.0f, 6.0f}));
}

}  // namespace
}  // namespace characters_test

/*
 * Steps small physics scenes and checks how a body moves under gravity and forces, and which body
 * a collider counts as its own. A test places blocks or bare objects, sets up the body, lets the
 * fixture run frames, then reads velocity, position or attachment. Every scene holds one fixed
 * floor with its top at height 0, so an expected height is also a height above the ground.
 */
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

namespace eng::physics_test {
namespace {

class RigidbodyTest : public PhysicsFixture {
protected:
    // The floor is 1 thick and centred at -0.5, so it reaches from -1 to 0.
    RigidbodyTest() { AddBox("Floor", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(60.0f, 1.0f, 60.0f)); }

    // The cube has 0.5 edges, so a block at rest on the floor has its centre at 0.25.
    Rigidbody& Block(const glm::vec3& position)
    {
        BoxCollider& box = AddBox("Block", position, glm::vec3(0.5f));
        return box.GetGameObject().AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, AThrownBlockLandsAndLiesStill)
{
    Rigidbody& body = Block(glm::vec3(0.0f, 2.0f, 0.0f));
    body.AddForce(glm::vec3(3.0f, 4.0f, 0.0f), ForceMode::VelocityChange);
    RunFor(4.0);

    const glm::vec3 landed = body.GetTransform().Position();
    EXPECT_GT(landed.x, 1.0f);
    EXPECT_NEAR(landed.y, 0.25f, 0.01f);
    EXPECT_TRUE(body.IsGrounded());
    // Exact zero, not a tolerance: the body has to come fully to rest, otherwise the exact
    // position check ten frames later would catch it creeping.
    EXPECT_EQ(body.velocity, glm::vec3(0.0f));
    RunFrames(10);
    EXPECT_EQ(body.GetTransform().Position(), landed);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStep)
{
    Rigidbody& body = Block(glm::vec3(0.0f, 5.0f, 0.0f));
    body.mass = 2.0f;
    body.useGravity = false;
    // An impulse is divided by the mass, 4 / 2 = 2. The velocity change below ignores the mass and
    // adds its full 4, giving 6.
    body.AddForce(glm::vec3(0.0f, 4.0f, 0.0f), ForceMode::Impulse);
    EXPECT_FLOAT_EQ(body.velocity.y, 2.0f);
    body.AddForce(glm::vec3(0.0f, 4.0f, 0.0f), ForceMode::VelocityChange);
    EXPECT_FLOAT_EQ(body.velocity.y, 6.0f);

    body.AddForce(glm::vec3(120.0f, 0.0f, 0.0f));  // over the next step only
    // Two frames show that the force is spent after one step: 120 / 2 / 60 = 1, where a force that
    // stayed would give 2.
    RunFrames(2);
    EXPECT_FLOAT_EQ(body.velocity.x, 120.0f / 2.0f / 60.0f);
}

TEST_F(RigidbodyTest, AKinematicBodyIgnoresGravityAndForces)
{
    Rigidbody& body = Block(glm::vec3(0.0f, 3.0f, 0.0f));
    body.isKinematic = true;
    body.AddForce(glm::vec3(0.0f, 10.0f, 0.0f), ForceMode::Impulse);
    RunFrames(10);
    EXPECT_EQ(body.GetTransform().Position(), glm::vec3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(body.velocity, glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, ACollidersBodyFollowsTheBodiesAndTheHierarchy)
{
    // Two kinematic carriers that do not fall, and a collider that moves between them while everything moves.
    GameObject& left = Create("Left");
    Rigidbody& leftBody = left.AddComponent<Rigidbody>();
    leftBody.isKinematic = true;
    GameObject& right = Create("Right");
    right.GetTransform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    Rigidbody& rightBody = right.AddComponent<Rigidbody>();
    rightBody.isKinematic = true;
    GameObject& holder = Create("Holder");
    BoxCollider& box = AddBox("Box", glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(0.5f));
    box.GetTransform().SetParent(&holder.GetTransform());
    // The holder moves as well as the carriers, so a change of parent is also tested together with
    // changed transforms.
    auto moveAll = [&] {
        for (GameObject* o : {&left, &right, &holder}) {
            o->GetTransform().Translate(glm::vec3(0.0f, 0.0f, 0.1f));
        }
    };
    RunFrames(2);
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);

    // The parent of the box itself stays the same here; the change is one level higher up.
    holder.GetTransform().SetParent(&left.GetTransform());  // an ancestor moves under a body
    moveAll();
    RunFrames(1);
    EXPECT_EQ(box.AttachedRigidbody(), &leftBody);
    moveAll();
    RunFrames(2);
    EXPECT_EQ(box.AttachedRigidbody(), &leftBody);

    holder.GetTransform().SetParent(&right.GetTransform());
    RunFrames(1);
    EXPECT_EQ(box.AttachedRigidbody(), &rightBody);

    Rigidbody& own = box.GetGameObject().AddComponent<Rigidbody>();  // a nearer body comes
    own.isKinematic = true;
    RunFrames(1);
    EXPECT_EQ(box.AttachedRigidbody(), &own);

    // Only the component goes, so the box stays under the holder and its nearest body is the right
    // one again.
    engine.Destroy(own);
    RunFrames(1);
    EXPECT_EQ(box.AttachedRigidbody(), &rightBody);

    // The box has to leave the holder first, because the holder is under the right object and is
    // destroyed with it.
    box.GetTransform().SetParent(nullptr);
    engine.Destroy(right);  // the left body is the world's only one now
    RunFrames(1);
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    EXPECT_EQ(World().ColliderCount(), 2u);  // the floor and the box
}

}  // namespace
}  // namespace eng::physics_test

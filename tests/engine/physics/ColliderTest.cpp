/*
 * Checks collider and body components without running any frames: how their fields are read from
 * JSON, how their types are found in the registry, and how a world shape is worked out from a
 * chain of transforms. The components read from JSON are plain locals attached to no object, while
 * the shape test needs real objects from the fixture.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonReader.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

namespace eng::physics_test {
namespace {

class ColliderTest : public PhysicsFixture {};

TEST_F(ColliderTest, AuthoredFieldsAreReadAndBadValuesAreNamedAndReplaced)
{
    CapsuleCollider capsule;
    data::Diagnostics read = data::ReadJson(
        nlohmann::json{{"isTrigger", true}, {"center", {0, 1, 0}}, {"radius", 0.3}, {"height", 1.5}, {"direction", 7}},
        capsule, "scene.json", "Pole");
    EXPECT_TRUE(capsule.isTrigger);
    EXPECT_EQ(capsule.center, glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(capsule.height, 1.5f);
    // The out-of-range 7 falls back to 1, while the valid fields around it are still taken. One
    // bad field costs one error, not the whole component.
    EXPECT_EQ(capsule.direction, 1);
    ASSERT_EQ(read.ErrorCount(), 1);
    EXPECT_NE(read.Items()[0].ToString().find("direction"), std::string::npos);

    Rigidbody body;
    EXPECT_EQ(data::ReadJson(nlohmann::json{{"mass", 0}}, body, "scene.json", "Crate").ErrorCount(), 1);
    EXPECT_FLOAT_EQ(body.mass, 1.0f);
    CharacterMover mover;
    EXPECT_EQ(data::ReadJson(nlohmann::json{{"slopeLimit", 120}}, mover, "scene.json", "Player").ErrorCount(), 1);
    EXPECT_FLOAT_EQ(mover.slopeLimit, 45.0f);

    data::ComponentRegistry registry;
    registry.Register<BoxCollider>();
    registry.Register<CharacterMover>();
    // Types are looked up by their name with its namespace.
    EXPECT_NE(registry.Find("eng::BoxCollider"), nullptr);
    EXPECT_NE(registry.Find("eng::CharacterMover"), nullptr);
}

TEST_F(ColliderTest, ShapesFollowPositionRotationAndLossyScale)
{
    GameObject& parent = Create("Parent");
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f, 1.0f, 1.0f));
    GameObject& child = Create("Child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition(glm::vec3(1.0f, 0.0f, 0.0f));
    auto& capsule = child.AddComponent<CapsuleCollider>();
    capsule.direction = 0;  // along X: stretched by the parent's scale
    capsule.radius = 0.25f;
    capsule.height = 2.0f;

    const WorldShape shape = capsule.ComputeShape();
    EXPECT_FLOAT_EQ(shape.radius, 0.25f);
    // The parent's scale doubles the height to 4. The points a and b are the centres of the end
    // caps, so a radius of 0.25 comes off at each end, leaving 3.5. The radius keeps its size
    // because the axes across the capsule have scale 1.
    EXPECT_NEAR(glm::distance(shape.a, shape.b), 4.0f - 0.5f, 1e-5f);
    EXPECT_NEAR(shape.center.x, 2.0f, 1e-5f);
    // The axis runs from x = 0.25 to 3.75, so the nearest surface point is straight below the
    // query, one radius above the axis.
    EXPECT_EQ(capsule.ClosestPoint(glm::vec3(2.0f, 5.0f, 0.0f)), glm::vec3(2.0f, 0.25f, 0.0f));
}

}  // namespace
}  // namespace eng::physics_test

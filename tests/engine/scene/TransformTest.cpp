/*
 * Checks the world values a transform reports against a matrix multiplied afresh from the local
 * poses after each change on its parent chain. The helper reads the world values before the change
 * and again after it, so a value kept too long shows up as a mismatch. The steps of the test run
 * in sequence on one small hierarchy: each starts from the poses and parents the step before left,
 * and the last one uses objects that survived the destroys.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <string>
#include <vector>

namespace eng::test {
namespace {

/// The world matrix worked out from the local poses alone, without anything the transforms keep.
glm::mat4 WorldFromScratch(const Transform& transform)
{
    glm::mat4 m(1.0f);
    std::vector<const Transform*> chain;
    for (const Transform* t = &transform; t != nullptr; t = t->Parent()) {
        chain.push_back(t);
    }
    // The chain was gathered from the leaf upwards, so it is walked backwards: for Leaf under
    // Middle under Root the product is Root * Middle * Leaf.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = **it;
        m = m * glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
            glm::scale(glm::mat4(1.0f), t.LocalScale());
    }
    return m;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " axis " << i;
    }
}

class TransformTest : public SceneFixture {
protected:
    /// Asks for the world values (so that they are kept), changes something, and checks them again.
    void ExpectWorldFollows(Transform& leaf, const std::function<void()>& change, const std::string& what)
    {
        (void)leaf.Position();
        (void)leaf.Rotation();
        (void)leaf.LocalToWorldMatrix();
        // The reads above must come first: a stale value can show only if something was kept
        // before the change.
        change();
        const glm::mat4 expected = WorldFromScratch(leaf);
        ExpectNear(leaf.Position(), glm::vec3(expected[3]), what + ": position");
        ExpectNear(leaf.TransformPoint(glm::vec3(1.0f, 2.0f, 3.0f)),
                   glm::vec3(expected * glm::vec4(1.0f, 2.0f, 3.0f, 1.0f)), what + ": point");
        // Column 2 is where the local z axis lands; scales change its length, so it is normalised
        // first.
        ExpectNear(leaf.Forward(), glm::normalize(glm::vec3(expected[2])), what + ": forward");
    }
};

// What a transform keeps of its world pose is stale as soon as anything on its chain changes: its own pose, an
// ancestor's, or the chain itself; and a transform made where a destroyed one was starts with nothing of it.
TEST_F(TransformTest, WorldValuesFollowEveryChangeUpTheChain)
{
    GameObject& root = Create("Root");
    GameObject& middle = Create("Middle", &root.GetTransform());
    GameObject& leaf = Create("Leaf", &middle.GetTransform());
    GameObject& other = Create("Other");
    root.GetTransform().SetLocalPosition(glm::vec3(1.0f, 0.0f, 0.0f));
    // The quarter turn about y carries the leaf's offset (0, 0, 2) to (2, 0, 0), so with Root at x
    // = 1 the leaf starts at (3, 0, 0).
    middle.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    leaf.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 2.0f));
    other.GetTransform().SetLocalPosition(glm::vec3(0.0f, 5.0f, 0.0f));
    other.GetTransform().SetLocalScale(glm::vec3(2.0f));
    Transform& t = leaf.GetTransform();

    ExpectWorldFollows(t, [&] { t.SetLocalPosition(glm::vec3(0.0f, 1.0f, 2.0f)); }, "own pose");
    ExpectWorldFollows(t, [&] { root.GetTransform().SetLocalPosition(glm::vec3(-3.0f, 0.0f, 4.0f)); }, "root moved");
    ExpectWorldFollows(
        t, [&] { middle.GetTransform().SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(1, 0, 0))); }, "middle turned");
    ExpectWorldFollows(t, [&] { middle.GetTransform().SetParent(&other.GetTransform(), false); }, "middle reparented");
    ExpectWorldFollows(t, [&] { other.GetTransform().SetLocalScale(glm::vec3(0.5f)); }, "new ancestor scaled");
    ExpectWorldFollows(t, [&] { middle.GetTransform().SetParent(nullptr, false); }, "middle made a root");
    // Other is no longer above the leaf, so its scale must not reach the leaf's world values.
    ExpectWorldFollows(t, [&] { other.GetTransform().SetLocalScale(glm::vec3(3.0f)); }, "old ancestor changed");

    // Middle became a root above, so it and the leaf outlive Root. The frame has to end before new
    // objects are made, since destroyed ones stay in memory until then.
    engine.Destroy(root);
    engine.Destroy(other);
    RunFrames(1);
    GameObject& fresh = Create("Fresh");
    GameObject& freshChild = Create("FreshChild", &fresh.GetTransform());
    freshChild.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 1.0f));
    ExpectWorldFollows(freshChild.GetTransform(), [&] { fresh.GetTransform().SetLocalPosition(glm::vec3(7.0f)); },
                       "made after others were destroyed");
    ExpectWorldFollows(t, [&] { middle.GetTransform().SetLocalPosition(glm::vec3(0.0f, -1.0f, 0.0f)); },
                       "survivor after the destroyed were reused");
}

}  // namespace
}  // namespace eng::test

/*
 * Checks the scene-object helpers on real objects: switching an object's own active flag, finding
 * a component on a named child, emptying a parent, and preparing, starting and stopping particle
 * effects. Each test builds a small hierarchy with the fixture's Create, calls a helper and reads
 * the result back from the objects. The steps within a test depend on each other, since later
 * expectations rest on the flags, parents and frames that earlier lines left behind.
 */
#include "engine/anim/ParticleEffect.h"
#include "game/framework/util/ObjectExtensions.h"
#include "game/framework/util/ParticleSystemHelper.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace object_extensions_test {

// Carries no data, because the lookups are told apart by address: the pointer that comes back
// shows whose component was found.
class Marker final : public eng::Component {};

class ObjectExtensionsTest : public eng::test::SceneFixture {};

TEST_F(ObjectExtensionsTest, ToggleActiveReportsWhetherAnythingChanged)
{
    eng::GameObject& object = Create("View");
    Marker& marker = object.AddComponent<Marker>();
    EXPECT_FALSE(ObjectExtensions::ToggleActive(object, true)) << "already active";
    EXPECT_TRUE(ObjectExtensions::ToggleActive(object, false));
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FALSE(ObjectExtensions::ToggleActive(&marker, false)) << "the component's object is already off";
    EXPECT_TRUE(ObjectExtensions::ToggleActive(&marker, true));
    EXPECT_TRUE(object.ActiveSelf());

    // The child is never switched off itself, so its own flag stays true while its parent is off.
    // A helper that compared the effective state would answer true for it.
    eng::GameObject& child = Create("Child", &object.GetTransform());
    object.SetActive(false);
    EXPECT_FALSE(ObjectExtensions::ToggleActive(child, true)) << "its own flag counts, not the hierarchy's";
    // The casts supply the pointer type that a bare nullptr lacks. A null object and a null
    // component both answer false, as nothing was changed.
    EXPECT_FALSE(ObjectExtensions::ToggleActive(static_cast<eng::GameObject*>(nullptr), true));
    EXPECT_FALSE(ObjectExtensions::ToggleActive(static_cast<Marker*>(nullptr), true));
}

TEST_F(ObjectExtensionsTest, FindObjectTakesTheNamedChildOrPath)
{
    eng::GameObject& ride = Create("Ride");
    Marker& ownMarker = ride.AddComponent<Marker>();
    eng::GameObject& seats = Create("Seats", &ride.GetTransform());
    eng::GameObject& seat = Create("Seat_0", &seats.GetTransform());
    Marker& seatMarker = seat.AddComponent<Marker>();
    // The path is relative to the searched object, so it begins with the child's name and leaves
    // out Ride.
    EXPECT_EQ(ObjectExtensions::FindObject<Marker>(ownMarker, "Seats/Seat_0"), &seatMarker);
    EXPECT_EQ(ObjectExtensions::FindObject<Marker>(ride.GetTransform(), "Seats/Seat_0", true), &seatMarker);
    EXPECT_EQ(ObjectExtensions::FindObject<Marker>(ownMarker, "Seats"), nullptr) << "a child without the type";
    EXPECT_EQ(ObjectExtensions::FindObject<Marker>(ownMarker, "Seat_0", true), nullptr)
        << "deep does not search below the direct children";
    EXPECT_EQ(ObjectExtensions::FindObject<Marker>(ownMarker, "Nothing"), nullptr);
}

TEST_F(ObjectExtensionsTest, DestroyChildrenDetachesEachChildInPlaceHandsItOverAndDestroysItAtTheEndOfTheFrame)
{
    eng::GameObject& parent = Create("Pile");
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    eng::GameObject& first = Create("Coin_0", &parent.GetTransform());
    // The parent stands at x = 10, so this local (1, 2, 0) is (11, 2, 0) in the world. That is the
    // local position the child must report once it has no parent.
    first.GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    Create("Coin_1", &parent.GetTransform());
    // The handle reads as empty as soon as the object is marked destroyed, while the plain
    // reference can still be asked IsDestroyed until the frame ends.
    eng::Ref<eng::GameObject> firstHandle(&first);

    std::vector<std::string> handed;
    std::vector<glm::vec3> placed;
    ObjectExtensions::DestroyChildren(parent.GetTransform(), [&](eng::Transform& child) {
        handed.push_back(child.GetGameObject().Name());
        placed.push_back(child.LocalPosition());
        EXPECT_EQ(child.Parent(), nullptr);
        if (handed.size() == 1) {
            Create("Late", &parent.GetTransform());  // added during the clear: not part of it
        }
    });
    EXPECT_EQ(handed, (std::vector<std::string>{"Coin_0", "Coin_1"}));
    EXPECT_EQ(placed[0], glm::vec3(11.0f, 2.0f, 0.0f)) << "the local placement became the world one";
    EXPECT_TRUE(first.IsDestroyed()) << "marked at once; its memory goes at the end of the frame";
    EXPECT_FALSE(firstHandle);
    RunFrames(1);
    // Both coins were detached during the clear, so the one child left is Late: the set of
    // children to clear did not grow while the callback ran.
    ASSERT_EQ(parent.GetTransform().ChildCount(), 1);
    EXPECT_EQ(parent.GetTransform().Child(0)->GetGameObject().Name(), "Late");

    // The callback is optional, and the count drops to 0 without running a frame because detaching
    // happens inside the call.
    ObjectExtensions::DestroyChildren(parent.GetTransform());
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
}

TEST_F(ObjectExtensionsTest, ParticleShortcutsPrepareStartAndWindDownEffects)
{
    eng::GameObject& root = Create("Burst");
    eng::ParticleEffect& effect = root.AddComponent<eng::ParticleEffect>();
    eng::GameObject& sparks = Create("Sparks", &root.GetTransform());
    eng::ParticleEffect& child = sparks.AddComponent<eng::ParticleEffect>();
    // A looping effect does not run out by itself, so when it stops emitting below, that is owed
    // to StopFx on the root.
    child.loop = true;
    root.SetActive(false);

    // InitFx leaves the object switched on but the effect silent, so it waits for PlayFx. The null
    // entry in the list is skipped.
    ParticleSystemHelper::InitFx(std::vector<eng::ParticleEffect*>{&effect, nullptr});
    EXPECT_FALSE(effect.playOnCreate);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(root.ActiveSelf());

    ParticleSystemHelper::PlayFx(&effect);
    ParticleSystemHelper::PlayFx(&child);
    EXPECT_TRUE(effect.IsEmitting());
    ParticleSystemHelper::StopFx(&effect);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_FALSE(child.IsEmitting()) << "the effects below stop emitting too";
    EXPECT_TRUE(child.IsPlaying()) << "their live particles finish";
    ParticleSystemHelper::PlayFx(nullptr);
    ParticleSystemHelper::StopFx(nullptr);
    ParticleSystemHelper::InitFx(static_cast<eng::ParticleEffect*>(nullptr));
}

}  // namespace object_extensions_test

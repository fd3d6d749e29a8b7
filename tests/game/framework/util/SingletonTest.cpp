/*
 * Follows the life of an application-wide singleton: Instance takes a placed manager or creates
 * one in the persistent scene, logs which it did, and caches the result. Once that instance is
 * destroyed, the type gives null for the rest of the engine's run, even if another manager is
 * placed; destroying a spare one changes nothing. The tests read the outcome from the returned
 * pointer, the object count and the log lines the fixture collects. The last test checks that this
 * state belongs to a run and not to an engine's address.
 */
#include "game/framework/util/Singleton.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace singleton_test {

class Manager final : public Singleton<Manager> {
public:
    // Borrowed from the test that counts, and written to during destruction, so the counter must
    // outlive the manager. Tests that do not count leave it null.
    int* destroyHooks = nullptr;

protected:
    void OnManagerDestroy() override
    {
        if (destroyHooks != nullptr) {
            ++*destroyHooks;
        }
    }
};

// The tests look for this whole text in the log, so a change of wording in Singleton has to be
// made here as well.
constexpr const char* kDestroyedWarning =
    "[Singleton] Instance 'singleton_test::Manager' already destroyed on application quit. Won't create again - "
    "returning null.";

class SingletonTest : public eng::test::SceneFixture {
protected:
    Manager& Place(const std::string& name) { return Create(name).AddComponent<Manager>(); }
    // Tells a first access from a cached one: creating the instance adds an info line, returning
    // it again adds none.
    int InfoLines() const { return logs->Count(eng::log::Level::Info); }
};

TEST_F(SingletonTest, CreatesOneInstanceNamedAfterTheFullTypeNameAndKeepsItAcrossSceneLoads)
{
    // Both scenes are built empty, so the manager found after the load can only be the one that
    // survived it.
    engine.SetSceneBuilder([](eng::Engine&, int, std::string&) { return true; }, 2);
    Manager* created = Manager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetGameObject().Name(), "(singleton) singleton_test::Manager");
    // Living in the persistent scene is what carries the created instance through the scene load
    // below.
    EXPECT_EQ(created->GetGameObject().GetScene(), &engine.PersistentScene());
    EXPECT_EQ(InfoLines(), 1);
    EXPECT_TRUE(logs->Contains("(singleton) singleton_test::Manager"));

    EXPECT_EQ(Manager::Instance(), created);
    EXPECT_EQ(InfoLines(), 1) << "a cached instance is returned without a line";

    ASSERT_TRUE(engine.LoadScene(1));
    RunFrames(1);
    EXPECT_EQ(Manager::Instance(), created);
    EXPECT_FALSE(created->IsDestroyed());
    EXPECT_EQ(engine.FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(SingletonTest, UsesTheInstancePlacedInTheScene)
{
    Manager& placed = Place("Sound");
    EXPECT_EQ(Manager::Instance(), &placed);
    EXPECT_TRUE(logs->Contains("[Singleton] Using instance already created: Sound"));
    // The count covers the placed object alone, so no second one was created beside it.
    EXPECT_EQ(engine.ObjectCount(), 1u);
}

TEST_F(SingletonTest, TwoInstancesLogTheErrorOnceAndTheFirstFoundIsUsed)
{
    ExpectErrors();
    Manager& first = Place("First");
    Place("Second");

    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(Manager::Instance(), &first);
    // The second access came from the cache and did not search, so the duplicate was not reported
    // again.
    EXPECT_EQ(logs->Count(eng::log::Level::Error), 1);
    EXPECT_TRUE(
        logs->Contains("[Singleton] Something went really wrong  - there should never be more than 1 "
                       "singleton! Reopening the scene might fix it."));
}

TEST_F(SingletonTest, OnceTheInstanceIsDestroyedTheTypeGivesNothingForTheRestOfTheRun)
{
    int destroyHooks = 0;
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    first->destroyHooks = &destroyHooks;
    engine.Destroy(first->GetGameObject());
    EXPECT_EQ(destroyHooks, 1);

    // A replacement does not revive the type: Instance refuses before it would use this one.
    Place("Replacement");
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_TRUE(logs->Contains(kDestroyedWarning));
    RunFrames(2);
    EXPECT_EQ(Manager::Instance(), nullptr);
    // The one manager counted is Replacement, as the first is gone.
    EXPECT_EQ(engine.FindObjectsOfType<Manager>().size(), 1u) << "nothing more is created";
}

TEST_F(SingletonTest, AnInstancePlacedInASceneEndsItsTypeWithThatScene)
{
    // Only scene 0 holds a manager. It belongs to that scene and not to the persistent one, so
    // loading scene 1 destroys it and ends the type for the run.
    engine.SetSceneBuilder(
        [](eng::Engine& e, int index, std::string&) {
            if (index == 0) {
                e.CreateGameObject("Placed").AddComponent<Manager>();
            }
            return true;
        },
        2);
    ASSERT_TRUE(engine.LoadSceneNow(0));
    ASSERT_NE(Manager::Instance(), nullptr);

    ASSERT_TRUE(engine.LoadScene(1));
    RunFrames(1);
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_TRUE(logs->Contains(kDestroyedWarning));
}

TEST_F(SingletonTest, DestroyingAManagerThatIsNotTheInstanceLeavesTheTypeWorking)
{
    ExpectErrors();  // two at once
    Manager& first = Place("First");
    Manager& duplicate = Place("Duplicate");
    // First must be the cached instance before the duplicate goes, or the test would not tell the
    // two apart.
    ASSERT_EQ(Manager::Instance(), &first);

    engine.Destroy(duplicate.GetGameObject());
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_FALSE(logs->Contains(kDestroyedWarning));
}

TEST_F(SingletonTest, ANewEngineIsANewRunEvenAtTheSameAddress)
{
    // A run that destroyed its instance, then a later engine in the same storage (the next test, a second
    // headless run in one process): the later one creates its own instance.
    std::optional<eng::Engine> run(std::in_place);
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    run->Destroy(first->GetGameObject());
    ASSERT_EQ(Manager::Instance(), nullptr);
    run.reset();

    run.emplace();
    Manager* fresh = Manager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(&fresh->GetEngine(), &*run);
    run.reset();

    EXPECT_NE(Manager::Instance(), nullptr) << "the fixture's engine never lost its instance";
}

}  // namespace singleton_test

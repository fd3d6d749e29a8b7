/*
 * Pins down how a scene singleton finds its manager: Instance searches the active objects,
 * remembers a hit and creates nothing on a miss. A miss is not remembered, so a manager placed or
 * switched on later is found. A remembered manager is handed out without another look until a
 * manager of its type is destroyed. The order of Instance calls and destructions therefore decides
 * what each expectation sees.
 */
#include "game/framework/util/ApplicationManager.h"
#include "game/framework/util/SceneSingleton.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace scene_singleton_test {

class Registry final : public SceneSingleton<Registry> {
public:
    // Points at a counter owned by the test, which must outlive the manager because the hook
    // writes through it. Null means nobody is counting.
    int* destroyHooks = nullptr;

protected:
    void OnManagerDestroy() override
    {
        if (destroyHooks != nullptr) {
            ++*destroyHooks;
        }
    }
};

class SceneSingletonTest : public eng::test::SceneFixture {
protected:
    Registry& Place(const std::string& name) { return Create(name).AddComponent<Registry>(); }
};

TEST_F(SceneSingletonTest, AMissingManagerGivesNothingEveryTimeUntilOneIsPlaced)
{
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_EQ(ApplicationManager::Instance(), nullptr);

    Registry& placed = Place("Registry");
    EXPECT_EQ(Registry::Instance(), &placed);
    EXPECT_EQ(engine.ObjectCount(), 1u) << "a scene singleton never creates anything";
    EXPECT_TRUE(logs->Lines().empty());
}

TEST_F(SceneSingletonTest, AnInactiveManagerIsNotFound)
{
    Registry& placed = Place("Registry");
    placed.GetGameObject().SetActive(false);
    EXPECT_EQ(Registry::Instance(), nullptr);

    placed.GetGameObject().SetActive(true);
    EXPECT_EQ(Registry::Instance(), &placed);
}

TEST_F(SceneSingletonTest, TheNextAccessAfterADestroyFindsTheNewManager)
{
    int destroyHooks = 0;
    Registry& first = Place("First");
    first.destroyHooks = &destroyHooks;
    // This access fills the cache, so the null after the destruction shows that the old pointer
    // was dropped.
    ASSERT_EQ(Registry::Instance(), &first);

    engine.Destroy(first.GetGameObject());
    EXPECT_EQ(destroyHooks, 1) << "the manager's own destruction work still runs";
    EXPECT_EQ(Registry::Instance(), nullptr);

    Registry& second = Place("Second");
    EXPECT_EQ(Registry::Instance(), &second);
}

TEST_F(SceneSingletonTest, DestroyingAnotherManagerOfTheTypeClearsTheCache)
{
    Registry& first = Place("First");
    Registry& duplicate = Place("Duplicate");
    // First has to be cached while it is still active, since a search would not find it
    // afterwards.
    ASSERT_EQ(Registry::Instance(), &first);

    // While cached, a manager that went inactive is still given out...
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(Registry::Instance(), &first);

    // ...until any manager of the type is destroyed, which makes the next access search again.
    engine.Destroy(duplicate.GetGameObject());
    // First still exists, but the new search passes over it because it is inactive.
    EXPECT_EQ(Registry::Instance(), nullptr);
}

TEST_F(SceneSingletonTest, ASceneLoadSwitchesToTheNewScenesManager)
{
    engine.SetSceneBuilder(
        [](eng::Engine& e, int index, std::string&) {
            e.CreateGameObject(index == 0 ? "FirstScene" : "SecondScene").AddComponent<Registry>();
            return true;
        },
        2);
    ASSERT_TRUE(engine.LoadSceneNow(0));
    ASSERT_NE(Registry::Instance(), nullptr);
    EXPECT_EQ(Registry::Instance()->GetGameObject().Name(), "FirstScene");

    ASSERT_TRUE(engine.LoadScene(1));
    RunFrames(1);
    // The old manager went with its scene, so this access searches again and must not return the
    // first pointer.
    ASSERT_NE(Registry::Instance(), nullptr);
    EXPECT_EQ(Registry::Instance()->GetGameObject().Name(), "SecondScene");
}

}  // namespace scene_singleton_test

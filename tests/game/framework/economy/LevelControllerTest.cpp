/*
 * Follows a level through gains, its lock, its cap and a save and reload. The level and its need
 * refer to each other: the level reads from the modifier how many points it takes to rise, and the
 * modifier follows the level, so the need grows after a rise. The fixture builds both in its
 * constructor, and the tests then change public fields on the finished level or call its methods.
 */
#include "game/framework/economy/LevelController.h"
#include "game/framework/economy/LevelModifierController.h"
#include "game/framework/save/SavedEntityData.h"
#include "tests/game/framework/economy/EconomyFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace economy_test {

using IdleFramework::IncreaseMethod;
using IdleFramework::LevelController;
using IdleFramework::LevelModifierController;

/// The player's level on a saved entity, needing 10 points at level 0 and 5 more per level.
class LevelControllerTest : public eng::test::SceneFixture {
protected:
    LevelControllerTest()
    {
        Build([](LevelController&) {});
    }

    // `setUp` runs last inside the batch, after both links are in place, so it can override any
    // field before the batch ends.
    template <class F>
    void Build(F&& setUp)
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create("Player Level");
        saved = &object.AddComponent<EntitySaveSystem::SavedEntity>();
        saved->id = "player";
        level = &object.AddComponent<LevelController>();
        level->prefix = "player";
        need = &Create("Need", &object.GetTransform()).AddComponent<LevelModifierController>();
        need->baseModifier = 10;
        need->modifierIncrease = 5;
        need->level = level;
        level->levelModifier = need;
        setUp(*level);
    }

    EntitySaveSystem::SavedEntity* saved = nullptr;
    LevelController* level = nullptr;
    LevelModifierController* need = nullptr;
};

TEST_F(LevelControllerTest, AGainThatReachesTheNeedRaisesOneLevelAndDropsTheRest)
{
    int levelUps = 0;
    eng::ScopedConnection c = level->OnLevelUp().Connect([&](LevelController&) { ++levelUps; });
    EXPECT_EQ(level->CurrentLevel(), 0);
    EXPECT_FLOAT_EQ(level->CurrentLevelXp(), 10.0f);

    EXPECT_FALSE(level->AddXp(8));
    EXPECT_FALSE(level->DidLevelUp());
    EXPECT_FLOAT_EQ(level->CurrentLevelProgress(), 0.8f);
    // Cleared so that the check below can only pass if the next gain marks the entity dirty
    // itself.
    saved->SetDirty(false);

    EXPECT_TRUE(level->AddXp(5));
    EXPECT_EQ(level->CurrentLevel(), 1);
    EXPECT_EQ(level->CurrentXp(), 0.0f);  // not 3
    EXPECT_EQ(levelUps, 1);
    EXPECT_TRUE(saved->IsDirty());
    EXPECT_FLOAT_EQ(level->CurrentLevelXp(), 15.0f);  // the need followed the level

    EXPECT_TRUE(level->AddXp(1000));  // one gain, one level
    EXPECT_EQ(level->CurrentLevel(), 2);
    EXPECT_EQ(levelUps, 2);
}

TEST_F(LevelControllerTest, UnderTheLockTheLevelWaitsForLevelUp)
{
    level->lockLevelUp = true;
    level->AddXp(8);
    level->LevelUp();  // not locked yet: refused
    EXPECT_EQ(level->CurrentLevel(), 0);

    // 8 + 5 = 13 is cut to the need of 10. The gain returns true though the level stays at 0, as
    // it is the one that locks it; the next gain is refused, and LevelUp opens the lock.
    EXPECT_TRUE(level->AddXp(5));
    EXPECT_FLOAT_EQ(level->CurrentXp(), 10.0f);
    EXPECT_TRUE(level->LevelLocked());
    EXPECT_EQ(level->CurrentLevel(), 0);
    EXPECT_FALSE(level->AddXp(5));
    EXPECT_FLOAT_EQ(level->CurrentXp(), 10.0f);

    level->LevelUp();
    EXPECT_EQ(level->CurrentLevel(), 1);
    EXPECT_FALSE(level->LevelLocked());
    EXPECT_EQ(level->CurrentXp(), 0.0f);
}

TEST_F(LevelControllerTest, AtItsCapTheLevelTakesNoPointsAndShowsFullProgress)
{
    level->maxLevel = 20;
    level->SetLevelBruteForce(20);
    EXPECT_TRUE(level->IsMaxLevel());
    EXPECT_FALSE(level->AddXp(50));
    EXPECT_EQ(level->CurrentXp(), 0.0f);
    EXPECT_FLOAT_EQ(level->CurrentLevelProgress(), 1.0f);

    level->SetLevelBruteForce(21);  // pushed past the cap by a developer tool: still capped
    EXPECT_TRUE(level->IsMaxLevel());
    EXPECT_FALSE(level->AddXp(500));
    EXPECT_EQ(level->CurrentLevel(), 21);

    level->maxLevel = 0;  // 0 or less: no cap
    EXPECT_FALSE(level->IsMaxLevel());
    // At level 21 the need is 10 + 21 x 5 = 115, so 500 points are enough once the cap is gone.
    EXPECT_TRUE(level->AddXp(500));
}

// Setting the level it already has does nothing in SetLevel, which keeps the 4 points, while
// SetLevelBruteForce raises the event and empties the points all the same.
TEST_F(LevelControllerTest, SetLevelIgnoresTheCurrentLevelAndBruteForceDoesNot)
{
    int levelUps = 0;
    eng::ScopedConnection c = level->OnLevelUp().Connect([&](LevelController&) { ++levelUps; });
    level->AddXp(4);
    level->SetLevel(0);
    EXPECT_EQ(levelUps, 0);
    EXPECT_FLOAT_EQ(level->CurrentXp(), 4.0f);
    level->SetLevelBruteForce(0);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(level->CurrentXp(), 0.0f);
}

TEST_F(LevelControllerTest, RoundTripsLevelAndPointsThroughABagAndFollowsTheLoadedLevel)
{
    level->SetLevel(3);
    // Below the need at level 3, 10 + 3 x 5 = 25, so the points stay as they are.
    level->AddXp(7.5f);
    EntitySaveSystem::SavedEntityData bag;
    level->SaveState(bag);
    // Keys are the prefix plus a suffix; the default of -1 tells a missing key from the stored
    // value.
    EXPECT_EQ(bag.GetValue<int>("player_level", -1), 3);
    EXPECT_FLOAT_EQ(bag.GetValue<float>("player_xp", -1), 7.5f);

    // Moves away from the saved state, so the values checked next must come from the bag handed to
    // the saved entity.
    level->SetLevelBruteForce(0);
    auto shared = std::make_shared<EntitySaveSystem::SavedEntityData>(bag);
    saved->SetSaveState(shared);
    EXPECT_EQ(level->CurrentLevel(), 3);
    EXPECT_FLOAT_EQ(level->CurrentXp(), 7.5f);
    EXPECT_FLOAT_EQ(level->CurrentLevelXp(), 25.0f);

    EntitySaveSystem::SavedEntityData bad;
    // Negative values are out of range and leave the current level and points standing.
    bad.SetValue("player_level", -2);
    bad.SetValue("player_xp", -1.0f);
    level->LoadSavedState(bad);
    EXPECT_EQ(level->CurrentLevel(), 3);
    EXPECT_FLOAT_EQ(level->CurrentXp(), 7.5f);
}

TEST_F(LevelControllerTest, WithoutANeedEveryGainLevelsUp)
{
    // A missing modifier counts as a need already met, hence the full progress and a rise on a
    // gain of 0.1.
    level->levelModifier = nullptr;
    EXPECT_FLOAT_EQ(level->CurrentLevelProgress(), 1.0f);
    EXPECT_TRUE(level->AddXp(0.1f));
    EXPECT_EQ(level->CurrentLevel(), 1);
}

}  // namespace economy_test

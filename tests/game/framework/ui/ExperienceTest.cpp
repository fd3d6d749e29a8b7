/*
 * Follows experience points from where they are earned to where they are shown. EarnExp or an
 * unlock reward sends out a star, the star's particles stop after 0.4 s, and only then does the
 * level controller receive the points. The view tests skip the star and add points to the level
 * directly. Time is advanced by hand, so the waits are chosen to fall on either side of the star's
 * end or inside the icon's pop.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/SafeArea.h"
#include "game/framework/economy/IdleManager.h"
#include "game/framework/economy/LevelController.h"
#include "game/framework/economy/LevelModifierController.h"
#include "game/framework/save/SavedEntity.h"
#include "game/framework/ui/EXPManager.h"
#include "game/framework/ui/EXPUnlockReward.h"
#include "game/framework/ui/EXPView.h"
#include "game/framework/ui/ProgressBar.h"
#include "game/framework/ui/UIManager.h"
#include "game/player/carrying/ResourceNullStackController.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "tests/game/framework/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace ui_test {

/// The player's level (20 points a level), the effects canvas, the interface manager with a star that stops
/// 0.4 s after it is made, and the experience manager.
class ExperienceTest : public UiFixture {
protected:
    // The star template is written before any star can be asked for, and the scene is built in one
    // batch so that the references between level, modifier and managers are set before anything
    // starts.
    ExperienceTest()
    {
        WriteTemplate("Star", R"({"name": "Star", "components": [{"type": "eng::ui::RectTransform"}],
            "children": [{"name": "Particles", "components": [
                {"type": "eng::ParticleEffect", "duration": 0.2, "lifetime": 0.2},
                {"type": "EXPOnParticleFinished"}]}]})");
        eng::Engine::Batch batch(engine);
        eng::GameObject& player = Create("Player Level");
        player.AddComponent<EntitySaveSystem::SavedEntity>().id = "player";
        level = &player.AddComponent<IdleFramework::LevelController>();
        auto& need = Create("Need", &player.GetTransform()).AddComponent<IdleFramework::LevelModifierController>();
        need.baseModifier = 20;
        // No increase keeps the need at 20 points at every level, so the expected texts and
        // fractions don't depend on the level reached.
        need.modifierIncrease = 0;
        need.level = level;
        level->levelModifier = need;
        level->expIcon = "star";
        Create("Economy").AddComponent<IdleFramework::IdleManager>().playerLevel = level;

        eng::GameObject& vfx = Create("Canvas VFX");
        vfx.SetTag(UIManager::kCanvasVFXTag);
        safeArea = &Create("Safe Area", &vfx.GetTransform());
        safeArea->AddComponent<eng::ui::SafeArea>();
        eng::GameObject& managers = Create("Managers");
        // The name must match the template written above, since the star is made from it.
        managers.AddComponent<UIManager>().starVFX = "Star";
        exp = &managers.AddComponent<EXPManager>();
    }

    IdleFramework::LevelController* level = nullptr;
    EXPManager* exp = nullptr;
    eng::GameObject* safeArea = nullptr;
};

// The points are held back while the star flies: nothing has arrived at 0.3 s, and all 3 are there
// at 0.5 s.
TEST_F(ExperienceTest, AStarsPointsArriveOnceWhenItsParticlesStop)
{
    RunFrames(1);
    exp->EarnExp(3.0f, nullptr);
    ASSERT_EQ(safeArea->GetTransform().ChildCount(), 1) << "the star flies under the effects area";
    RunFor(0.3);
    EXPECT_FLOAT_EQ(level->CurrentXp(), 0.0f);

    RunFor(0.2);
    EXPECT_FLOAT_EQ(level->CurrentXp(), 3.0f);
    EXPECT_EQ(safeArea->GetTransform().ChildCount(), 0) << "the star is gone";

    // Two stars are in flight together and each brings its own amount: 3 + 4 + 5 = 12. Waiting a
    // full second also shows that none is credited twice.
    exp->EarnExp(4.0f, nullptr);
    exp->EarnExp(5.0f, nullptr);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(level->CurrentXp(), 12.0f);
}

// The credit depends on the particles stopping, so a star removed at 0.1 s takes its points with
// it, and destroying it must not count as stopping.
TEST_F(ExperienceTest, AStarDestroyedBeforeItStopsCreditsNothing)
{
    RunFrames(1);
    exp->EarnExp(3.0f, nullptr);
    RunFor(0.1);
    engine.Destroy(safeArea->GetTransform().Child(0)->GetGameObject());
    RunFor(1.0);
    EXPECT_FLOAT_EQ(level->CurrentXp(), 0.0f);
}

// The amounts tell the possible mistakes apart: a second payment for the same plot would give 10,
// and a payment from the disabled reward would add 7. Only a total of 5 passes.
TEST_F(ExperienceTest, AnUnlockRewardsItsPointsOnceAndOnlyWhileTheRewardIsEnabled)
{
    UnlockableController* plot = nullptr;
    UnlockableController* otherPlot = nullptr;
    EXPUnlockReward* reward = nullptr;
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create("Plot");
        plot = &object.AddComponent<UnlockableController>();
        reward = &Create("Reward", &object.GetTransform()).AddComponent<EXPUnlockReward>();
        reward->expEarned = 5;
        eng::GameObject& other = Create("Other Plot");
        otherPlot = &other.AddComponent<UnlockableController>();
        auto& idle = other.AddComponent<EXPUnlockReward>();
        idle.expEarned = 7;
        idle.SetEnabled(false);
    }
    // The reward was given no unlockable, so it needs this frame to find the one on its parent
    // before the plot is unlocked.
    RunFrames(1);
    EXPECT_EQ(reward->unlockable.Get(), plot) << "taken from the object above it";

    plot->Unlock();
    plot->Unlock();
    otherPlot->Unlock();
    // Long enough for the star to finish its 0.4 s and deliver the points.
    RunFor(1.0);
    EXPECT_FLOAT_EQ(level->CurrentXp(), 5.0f);
}

/// The experience view with autoHide, on a fresh player (level 0, no points).
class EXPViewTest : public ExperienceTest {
protected:
    // The content is a child of the view's object, so hiding it leaves the view itself active and
    // able to react to the first point.
    EXPViewTest()
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create("Level View");
        eng::GameObject& content = Create("Content", &object.GetTransform());
        view = &object.AddComponent<EXPView>();
        view->autoHide = true;
        view->content = &content;
        view->icon = &Create("Icon", &content.GetTransform()).AddComponent<eng::ui::Image>();
        view->levelLabel = &Create("Level", &content.GetTransform()).AddComponent<eng::ui::Label>();
        view->levelProgressLabel = &Create("Points", &content.GetTransform()).AddComponent<eng::ui::Label>();
        eng::GameObject& bar = Create("Bar", &content.GetTransform());
        view->progressBar = &bar.AddComponent<ProgressBar>();
    }
    float IconScale() const { return view->icon->GetTransform().LocalScale().x; }

    EXPView* view = nullptr;
};

// Going from hidden to shown counts as an appearance, not a change, so the icon keeps scale 1.
// Only the next gain, with the view already visible, makes it pop.
TEST_F(EXPViewTest, ShowsOnTheFirstPointWithoutAPopThenPopsOnLaterChanges)
{
    RunFrames(1);
    EXPECT_FALSE(view->content->ActiveSelf());

    level->AddXp(1.0f);
    EXPECT_TRUE(view->content->ActiveSelf());
    EXPECT_EQ(view->levelProgressLabel->text, "1/20");
    RunFor(0.1);
    EXPECT_FLOAT_EQ(IconScale(), 1.0f);

    level->AddXp(2.5f);
    // Looks at the icon in the middle of the pop, when its scale is above 1; the label and bar are
    // read 0.4 s later, once they have settled.
    RunFor(0.1);
    EXPECT_GT(IconScale(), 1.0f);
    RunFor(0.4);
    EXPECT_EQ(view->levelProgressLabel->text, "3.5/20");
    // The bar takes a fraction of the current level's need: 3.5 / 20 = 0.175.
    EXPECT_FLOAT_EQ(view->progressBar->currentValue, 3.5f / 20.0f);
    EXPECT_EQ(view->icon->sprite, "star");
}

// Levels count from 0 inside and from 1 on screen, so level 4 reads "5". The points shown are
// those within the level, not a total over all levels.
TEST_F(EXPViewTest, LevelFourWithSevenOfTwentyPointsReadsFiveAndSevenOfTwenty)
{
    level->SetLevelBruteForce(4);
    level->AddXp(7.0f);
    RunFor(0.5);
    EXPECT_EQ(view->levelLabel->text, "5");
    EXPECT_EQ(view->levelProgressLabel->text, "7/20");
}

// Each missing piece is added in turn: first the main canvas around the view, then the stack
// inside it. The lookup has to repeat after a failure, because a remembered null would hide a
// stack made later.
TEST_F(EXPViewTest, TheInterfaceManagerFindsTheStackInsideTheExperienceViewOfTheMainCanvasEvenWhenItComesLater)
{
    UIManager* manager = UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->ExpStack(), nullptr) << "the view stands outside the main canvas";

    eng::GameObject& canvas = Create("Main Canvas");
    canvas.SetTag(UIManager::kMainCanvasTag);
    view->GetTransform().SetParent(&canvas.GetTransform());
    EXPECT_EQ(manager->ExpStack(), nullptr) << "a view without a stack";
    auto& stack = Create("Icon Stack", &view->icon->GetTransform()).AddComponent<ResourceNullStackController>();
    EXPECT_EQ(manager->ExpStack(), &stack) << "made after the manager (the in-game screen opens later): found on use";
}

}  // namespace ui_test

// The tutorial and the gates across runs of the game on one save folder: milestones reached stay reached, a list
// interrupted half-way resumes at its first unreached step, and gates open at their level or milestone and not
// before, whatever run it is.
#include "game/GameApp.h"
#include "game/framework/economy/LevelController.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/framework/save/SaveManager.h"
#include "game/progression/tutorial/OnboardingBaseController.h"
#include "game/progression/tutorial/OnboardingManager.h"
#include "engine/scene/Transform.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tutorial_across_runs_test {

/// Which of the script's goals the player has met; the test sets it before each run.
std::set<int> goalsMet;
/// The steps entered in the current run, by milestone.
std::vector<std::string> entered;

/// Three steps, each done when its goal is met and leaving its milestone behind.
class ThreeSteps final : public OnboardingBaseController {
public:
    static std::string Milestone(int i) { return "Step " + std::to_string(i); }

protected:
    void CreateSteps() override
    {
        for (int i = 0; i < 3; ++i) {
            if (manager()->HasReachedMilestone(Milestone(i))) {
                continue;
            }
            OnboardingStep step;
            step.Enter = [i] { entered.push_back(Milestone(i)); };
            step.NextCondition = [i] { return goalsMet.contains(i); };
            step.Exit = [this, i] {
                manager()->SetTag(Milestone(i), true);
                manager()->RaiseMilestoneReached();
            };
            manager()->AddStep(std::move(step));
        }
    }
};

/// Hands the saved entities their bags at start, as the stage load does in the park (through a saved component,
/// as the game manager does).
class StageLoad final : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    void SaveState(EntitySaveSystem::SavedEntityData&) override {}
    void LoadSavedState(EntitySaveSystem::SavedEntityData&) override {}

protected:
    void OnStart() override { EntitySaveSystem::SaveManager::Refresh(*this); }
};

class TutorialAcrossRunsTest : public ::testing::Test {
protected:
    TutorialAcrossRunsTest()
    {
        const std::filesystem::path shipped = QUORVALE_DATA_DIR;
        std::filesystem::create_directories(data / "scenes");
        std::filesystem::copy(shipped / "records", data / "records");
        std::filesystem::copy_file(shipped / "start_order.json", data / "start_order.json");
        std::ofstream(data / "scenes" / "index.json") << R"({"scenes": ["Game"]})";
        // The gates stand in the game scene, made before the save is read, as the park's own objects are.
        std::ofstream(data / "scenes" / "Game.json") << R"({"objects": [
            {"name": "SaveManager", "components": [{"type": "EntitySaveSystem::SaveManager"}]},
            {"name": "Economy", "components": [
                {"type": "EntitySaveSystem::SavedEntity", "id": "economy"},
                {"type": "IdleFramework::IdleManager", "playerLevel": "Economy/Player Level"},
                {"type": "tutorial_across_runs_test::StageLoad"}],
             "children": [{"name": "Player Level", "components": [
                {"type": "IdleFramework::LevelController", "id": "player", "prefix": "player"}]}]},
            {"name": "Tutorial", "components": [
                {"type": "EntitySaveSystem::SavedEntity", "id": "tutorial"},
                {"type": "OnboardingManager"},
                {"type": "tutorial_across_runs_test::ThreeSteps"}]},
            {"name": "Level Gate", "components": [
                {"type": "LevelBasedUnlockableController", "requiredLevel": 1,
                 "lockedState": "Level Gate/Locked", "unlockedState": "Level Gate/Open"}],
             "children": [{"name": "Locked"}, {"name": "Open"}]},
            {"name": "Milestone Gate", "components": [
                {"type": "OnboardingBasedUnlockableController", "milestone": "Step 1",
                 "lockedState": "Milestone Gate/Locked", "unlockedState": "Milestone Gate/Open"}],
             "children": [{"name": "Locked"}, {"name": "Open"}]}]})";
    }

    struct Seen {
        nlohmann::json summary;
        bool levelGateOpenAtStart = false;
        bool milestoneGateOpenAtStart = false;
        bool levelGateOpenAtEnd = false;
        bool milestoneGateOpenAtEnd = false;
    };

    /// One run of 2 s, with `during` played after the first second, ended as a device ends it.
    Seen Run(const std::function<void(eng::Engine&)>& during = {})
    {
        entered.clear();
        GameOptions options;
        options.dataDir = data;
        options.saveDir = saves.Path();
        GameApp app(options);
        app.Registry().Register<ThreeSteps>();
        app.Registry().Register<StageLoad>();
        std::string error;
        EXPECT_TRUE(app.Boot(error)) << error;
        eng::Engine& engine = app.GetEngine();
        auto open = [&engine](const char* gate) { return IsOpen(engine, gate); };
        Seen seen;
        engine.RunFrames(1);
        seen.levelGateOpenAtStart = open("Level Gate");
        seen.milestoneGateOpenAtStart = open("Milestone Gate");
        engine.RunFrames(59);
        if (during) {
            during(engine);
        }
        engine.RunFrames(60);
        seen.levelGateOpenAtEnd = open("Level Gate");
        seen.milestoneGateOpenAtEnd = open("Milestone Gate");
        app.Quit();
        seen.summary = app.Summary();
        return seen;
    }

    /// The gate's open look shows and its locked look does not.
    static bool IsOpen(eng::Engine& engine, const char* gate)
    {
        eng::GameObject* root = engine.Find(gate);
        eng::Transform* shown = root != nullptr ? root->GetTransform().Find("Open") : nullptr;
        eng::Transform* hidden = root != nullptr ? root->GetTransform().Find("Locked") : nullptr;
        EXPECT_TRUE(shown != nullptr && hidden != nullptr) << gate;
        return shown != nullptr && hidden != nullptr && shown->GetGameObject().ActiveSelf() &&
               !hidden->GetGameObject().ActiveSelf();
    }

    static std::vector<std::string> Reached(const Seen& seen)
    {
        return seen.summary.at("tutorial").at("milestonesReached").get<std::vector<std::string>>();
    }

    eng::test::TempDir temp;
    eng::test::TempDir saves;
    std::filesystem::path data = temp.Path();
};

using Names = std::vector<std::string>;

TEST_F(TutorialAcrossRunsTest, AMilestoneReachedBeforeARestartKeepsItsStepDoneAndTheListGoesOnFromTheNext)
{
    goalsMet = {0};
    Seen first = Run();
    EXPECT_EQ(entered, (Names{"Step 0", "Step 1"})) << "step 0 is done at once; step 1 waits";
    EXPECT_EQ(Reached(first), (Names{"Step 0"}));
    EXPECT_EQ(first.summary.at("tutorial").at("tags"), (nlohmann::json{{"Step 0", true}, {"Step 1", false}}))
        << "the gate's milestone is kept, not yet reached";
    EXPECT_FALSE(first.milestoneGateOpenAtEnd);

    goalsMet = {};  // the goal of step 0 is no longer met, and need not be: its milestone is saved
    Seen second = Run([](eng::Engine&) { goalsMet = {1}; });
    EXPECT_EQ(entered, (Names{"Step 1", "Step 2"}));
    EXPECT_FALSE(second.milestoneGateOpenAtStart);
    EXPECT_TRUE(second.milestoneGateOpenAtEnd) << "opened when the step announced its milestone";
    EXPECT_EQ(Reached(second), (Names{"Step 0", "Step 1"}));
    EXPECT_EQ(second.summary.at("tutorial").at("currentStep"), 1) << "step 2, the second step of this run's list";

    goalsMet = {};
    Seen third = Run();
    EXPECT_EQ(entered, (Names{"Step 2"}));
    EXPECT_TRUE(third.milestoneGateOpenAtStart) << "a saved milestone opens its gate from the first frame";
}

TEST_F(TutorialAcrossRunsTest, ALevelGateOpensAtItsLevelAndNotBeforeInEveryRun)
{
    goalsMet = {};
    Seen first = Run();
    EXPECT_FALSE(first.levelGateOpenAtStart);
    EXPECT_FALSE(first.levelGateOpenAtEnd);

    Seen second = Run([](eng::Engine& engine) {
        EXPECT_FALSE(IsOpen(engine, "Level Gate")) << "still level 0 after the restart";
        engine.Find("Economy/Player Level")->GetComponent<IdleFramework::LevelController>()->LevelUp();
    });
    EXPECT_FALSE(second.levelGateOpenAtStart);
    EXPECT_TRUE(second.levelGateOpenAtEnd);

    Seen third = Run();
    EXPECT_TRUE(third.levelGateOpenAtStart) << "the saved level opens it from the first frame";
    EXPECT_EQ(third.summary.at("playerLevel"), 2) << "the player's own numbering: level 1 is the first";
}

}  // namespace tutorial_across_runs_test

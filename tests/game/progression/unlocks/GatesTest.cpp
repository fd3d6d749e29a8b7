// Level and tutorial gates, and the level label on a gate's locked look.
#include "engine/render/WorldLabel.h"
#include "game/framework/economy/LevelController.h"
#include "game/progression/tutorial/OnboardingManager.h"
#include "game/progression/unlocks/LevelBasedUnlockableController.h"
#include "game/progression/unlocks/LevelUnlockUIController.h"
#include "game/progression/unlocks/OnboardingBasedUnlockableController.h"
#include "tests/game/framework/economy/EconomyFixture.h"

#include <gtest/gtest.h>

namespace gates_test {

/// The economy with a player level, and gates built as a scene load builds them: a locked and an unlocked look
/// below each gate.
class GatesTest : public economy_test::EconomyFixture {
protected:
    // Adds a player level to the economy. It is kept apart from the fixture's setup so that a test
    // can also run without one.
    void BuildPlayerLevel()
    {
        // Comes first because the level is placed below the economy's manager and then handed to
        // it.
        BuildEconomy();
        eng::Engine::Batch batch(engine);
        level = &Create("Player Level", &manager->GetTransform()).AddComponent<IdleFramework::LevelController>();
        level->id = "player";
        manager->playerLevel = level;
    }

    // Points locked and unlocked at the looks of the gate just made, so Open and Closed speak of
    // the latest gate.
    template <class Gate>
    Gate& MakeGate(const std::string& name = "Gate")
    {
        // The gate picks a look when it starts, so both have to be assigned before the batch ends.
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create(name);
        locked = &Create("Locked", &object.GetTransform());
        unlocked = &Create("Unlocked", &object.GetTransform());
        auto& gate = object.AddComponent<Gate>();
        gate.lockedState = locked;
        gate.unlockedState = unlocked;
        return gate;
    }
    // Asks about both looks, so a gate showing both or neither counts as neither open nor closed.
    bool Open() const { return unlocked->ActiveSelf() && !locked->ActiveSelf(); }
    bool Closed() const { return !unlocked->ActiveSelf() && locked->ActiveSelf(); }

    IdleFramework::LevelController* level = nullptr;
    eng::GameObject* locked = nullptr;
    eng::GameObject* unlocked = nullptr;
};

TEST_F(GatesTest, ALevelGateOpensTheMomentThePlayerReachesItsLevel)
{
    BuildPlayerLevel();
    auto& gate = MakeGate<LevelBasedUnlockableController>();
    gate.requiredLevel = 2;
    // The required level was changed after the gate had started, so it is told to look again.
    gate.UpdateState(true);
    EXPECT_TRUE(Closed());
    level->SetLevel(1);
    EXPECT_TRUE(Closed());
    level->SetLevel(2);
    EXPECT_TRUE(Open()) << "without waiting for a restart";
    EXPECT_TRUE(gate.IsUnlocked());
    // Lowers the level from 2 to 0, below the required 2, so an open gate has to close again.
    level->SetLevelBruteForce(0);
    EXPECT_TRUE(Closed()) << "the gate follows the level both ways";

    gate.SetEnabled(false);  // a switched-off gate stops listening
    // The level is now above the required 2, yet the gate does not hear of it while it is off.
    level->SetLevel(3);
    EXPECT_TRUE(Closed());
    // Switching on reads the current level and does not wait for the next change: 3 is at least 2,
    // so the gate opens.
    gate.SetEnabled(true);
    EXPECT_TRUE(Open());
}

TEST_F(GatesTest, LevelZeroIsOpenFromTheStartAndItsLabelCountsFromOne)
{
    BuildPlayerLevel();
    eng::WorldLabel* text = nullptr;
    {
        // Encloses the gate and its label together, so that neither starts before levelText is
        // set.
        eng::Engine::Batch batch(engine);
        auto& gate = MakeGate<LevelBasedUnlockableController>();
        text = &locked->AddComponent<eng::WorldLabel>();
        auto& label = gate.GetGameObject().AddComponent<LevelUnlockUIController>();
        label.levelText = text;
    }
    EXPECT_TRUE(Open());
    // Levels are stored from 0 and shown from 1, so the gate's required level 0 reads as 1.
    EXPECT_EQ(text->text, "Level 1");
    EXPECT_EQ(LevelUnlockUIController::LevelText(4), "Level 5");
}

TEST_F(GatesTest, WithoutAPlayerLevelALevelGateStaysClosed)
{
    BuildEconomy();
    auto& gate = MakeGate<LevelBasedUnlockableController>();
    // Even the lowest requirement is not met when there is no level to compare it with.
    gate.requiredLevel = 0;
    EXPECT_TRUE(Closed());
    EXPECT_FALSE(gate.IsUnlocked());
}

TEST_F(GatesTest, ATutorialGateKeepsItsTagAndOpensWhenTheTutorialAnnouncesTheMilestone)
{
    auto& tutorial = Create("Tutorial").AddComponent<OnboardingManager>();
    auto& gate = MakeGate<OnboardingBasedUnlockableController>();
    gate.milestone = "Worker Tutorial";
    // The milestone was assigned after the gate had started. Switching it off and on makes it
    // register under the new name.
    gate.SetEnabled(false);
    gate.SetEnabled(true);
    ASSERT_TRUE(tutorial.Tags().contains("Worker Tutorial")) << "the tutorial now keeps the tag it is waited on for";
    EXPECT_FALSE(tutorial.Tags().at("Worker Tutorial"));
    EXPECT_TRUE(Closed());

    // Storing the tag announces nothing by itself. A gate opens after the tag is set and the
    // milestone is raised, in that order.
    tutorial.SetTag("Worker Tutorial", true);
    EXPECT_TRUE(Closed()) << "the gate looks again when the milestone is announced";
    tutorial.RaiseMilestoneReached();
    EXPECT_TRUE(Open());
}

TEST_F(GatesTest, ATutorialGateIsOpenWhileTheTutorialIsSwitchedOffOrDone)
{
    auto& tutorial = Create("Tutorial").AddComponent<OnboardingManager>();
    // Set before the gate is made, so that the gate finds the tutorial switched off when it first
    // asks.
    tutorial.ignore = true;
    auto& gate = MakeGate<OnboardingBasedUnlockableController>();
    gate.milestone = "Fire Tutorial";
    gate.SetEnabled(false);
    gate.SetEnabled(true);
    EXPECT_TRUE(Open());
    // Takes away the first reason for being open, so the last check rests on completion alone.
    tutorial.ignore = false;
    tutorial.SetComplete();
    tutorial.RaiseMilestoneReached();
    EXPECT_TRUE(Open());
}

TEST_F(GatesTest, WithoutATutorialATutorialGateDoesNotWaitForOne)
{
    MakeGate<OnboardingBasedUnlockableController>().milestone = "Zones Tutorial";
    // The opposite of a level gate without a level: with no tutorial to wait for, the gate opens
    // and leaves a note in the log.
    EXPECT_TRUE(Open());
    EXPECT_TRUE(logs->Contains("No tutorial in the scene"));
}

}  // namespace gates_test

// A scripted headless run: the player walks into a stepped area and stands, and the area counts its steps at the
// pace of its speed-up.
#include "apps/headless/InputScript.h"
#include "engine/core/Log.h"
#include "game/GameApp.h"
#include "game/player/characters/CharacterComponents.h"
#include "game/player/characters/PlayerComponents.h"
#include "game/player/interaction/InteractionComponents.h"
#include "game/player/interaction/StepInteractionController.h"
#include "game/player/interaction/TimerInteractionController.h"
#include "tests/support/GameScenario.h"

#include <gtest/gtest.h>

#include <cmath>

namespace step_area_scenario_test {

/// A stepped area that counts its steps, with the game time of each and of the frame its latch was set in.
class StepCounterArea final : public StepInteractionController {
public:
    int steps = 0;
    double latchedAt = -1.0;
    std::vector<double> stepTimes;

    void OnStepInteraction() override
    {
        ++steps;
        stepTimes.push_back(GetEngine().GetTime().GameTime());
    }
    void OnInteraction() override
    {
        StepInteractionController::OnInteraction();
        if (latchedAt < 0.0 && HasStopped()) {
            latchedAt = GetEngine().GetTime().GameTime();
        }
    }

protected:
    InteractionController& NewInstance() override { return AddInstance<StepCounterArea>(); }
};

/// The game's player, joystick and progress bar templates on level ground, with a stepped area 10 m ahead of the
/// player and a timed area with its bar beside it.
class StepAreaScenarioTest : public eng::test::GameScenario {
protected:
    StepAreaScenarioTest()
    {
        CopyShipped({"start_order.json", "animators/Player.json", "records"});
        CopyShippedTemplates({"Player", "TouchJoystick", "InteractionProgressBar"});
        WriteGameScene(R"({"objects": [
            {"name": "Ground", "position": [0, -0.5, 0],
             "components": [{"type": "eng::BoxCollider", "size": [40, 1, 60]}]},
            {"template": "Player", "name": "Player", "position": [0, 0, -6],
             "components": [{"type": "InteractionActor", "actorType": "Player"}]},
            {"name": "Step Area", "position": [0, 0, 4], "components": [
                {"type": "eng::BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [2, 2, 2]},
                {"type": "step_area_scenario_test::StepCounterArea"},
                {"type": "InteractionTrigger", "controller": "Step Area"}]},
            {"name": "Timer Area", "position": [8, 0, 4], "components": [
                {"type": "eng::BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [2, 2, 2]},
                {"type": "TimerInteractionController", "timeout": 2, "progress": "Timer Area/Progress Bar"},
                {"type": "InteractionTrigger", "actorType": -1, "controller": "Timer Area"}],
             "children": [{"template": "InteractionProgressBar", "name": "Progress Bar"}]},
            {"name": "EventSystem", "components": [{"type": "eng::ui::EventSystem"}]},
            {"name": "Interface", "layer": "UI", "components": [{"type": "eng::ui::Canvas"}],
             "children": [{"template": "TouchJoystick", "name": "Touch Joystick"}]}
        ]})");
    }
};

TEST_F(StepAreaScenarioTest, TheCountFollowsTheSpeedUpOnceThePlayerStands)
{
    GameApp& app = App();
    RegisterCharacterComponents(app.Registry());
    RegisterPlayerComponents(app.Registry());
    RegisterInteractionComponents(app.Registry());
    app.Registry().Register<StepCounterArea>();
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(PlayScript(R"([{"at": 0.5, "walkTo": "Step Area"}])", "walk"));
    eng::Engine& engine = app.GetEngine();

    engine.RunFrames(60 * 8);
    auto* area = dynamic_cast<StepCounterArea*>(engine.Find("Step Area")->GetComponent<StepInteractionController>());
    ASSERT_NE(area, nullptr);
    ASSERT_GT(area->latchedAt, 0.5) << "the player never stood still in the area";
    const double stood = engine.GetTime().GameTime() - area->latchedAt;
    ASSERT_GT(area->stepTimes.size(), 5u);
    // A first step about 0.57 s after standing, then shrinking gaps, then one step per frame from about 2.6 s on.
    const std::vector<double> gaps = {0.57, 0.33, 0.23, 0.17, 0.13};
    double previous = area->latchedAt;
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        EXPECT_NEAR(area->stepTimes[i] - previous, gaps[i], 0.025) << "step " << i;
        previous = area->stepTimes[i];
    }
    const double frame = engine.GetTime().FrameDelta();
    const int everyFrame = static_cast<int>(std::lround((stood - 2.65) / frame));
    EXPECT_NEAR(area->steps, 27 + everyFrame, 4) << "after standing " << stood << " s";
    EXPECT_NEAR(area->stepTimes.back() - area->stepTimes[area->stepTimes.size() - 2], frame, 1e-6);

    app.Quit();
    ExpectNoWarnings();
}

}  // namespace step_area_scenario_test

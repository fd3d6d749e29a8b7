// A stepped area at 60 frames per second: the wait between steps shrinks toward nothing once the actor stands.
#include "game/player/interaction/StepInteractionController.h"

#include "tests/game/player/interaction/InteractionFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace interaction_test {

/// Notes the game time of every step, with how far the speed-up had gone, and when the latch was set.
class CountingStepArea final : public StepInteractionController {
public:
    bool canStep = true;
    double latchedAt = -1.0;
    std::vector<double> steps;
    std::vector<float> percents;

    bool CanStepInteraction() override { return canStep && StepInteractionController::CanStepInteraction(); }
    void OnStepInteraction() override
    {
        steps.push_back(GetEngine().GetTime().GameTime());
        percents.push_back(CurrentStepPercent());
    }
    void OnInteraction() override
    {
        StepInteractionController::OnInteraction();
        if (latchedAt < 0.0 && HasStopped()) {
            latchedAt = GetEngine().GetTime().GameTime();
        }
    }
    void OnInteractionBegin() override
    {
        StepInteractionController::OnInteractionBegin();
        latchedAt = -1.0;
        steps.clear();
        percents.clear();
    }

protected:
    InteractionController& NewInstance() override { return AddInstance<CountingStepArea>(); }
};

class StepInteractionControllerTest : public InteractionFixture {
protected:
    /// One interaction: the actor walks in, stands for `seconds`, and walks out again.
    void StandIn(const Actor& actor, double seconds)
    {
        actor.MoveTo({0, 0, 0});
        RunFor(seconds);
        actor.MoveTo(kOutside);
        RunFrames(1);
    }
};

TEST_F(StepInteractionControllerTest, StepsAtShrinkingIntervalsUntilOneStepPerFrame)
{
    auto [area, trigger] = MakeArea<CountingStepArea>();
    Actor a = MakeActor("A");
    EXPECT_NEAR(area->CurrentStepPercent(), -0.111f, 0.001f);  // a new area's timeout starts at 0
    a.MoveTo({0, 0, 0});
    RunFor(4.0);

    ASSERT_GE(area->latchedAt, 0.0);
    ASSERT_GT(area->steps.size(), 6u);
    // The first step after the latch, then the gaps between steps, at 60 frames per second.
    const std::vector<double> gaps = {0.57, 0.33, 0.23, 0.17, 0.13};
    double previous = area->latchedAt;
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        EXPECT_NEAR(area->steps[i] - previous, gaps[i], 0.025) << "step " << i;
        previous = area->steps[i];
    }
    // Full speed after about 2.6 s: a step in every frame from then on.
    std::size_t full = 0;
    while (full < area->percents.size() && area->percents[full] < 1.0f) {
        ++full;
    }
    ASSERT_LT(full, area->steps.size());
    EXPECT_NEAR(area->steps[full] - area->latchedAt, 2.6, 0.08);
    ASSERT_GT(area->steps.size(), full + 60);
    for (std::size_t i = full + 1; i < area->steps.size(); ++i) {
        EXPECT_NEAR(area->steps[i] - area->steps[i - 1], kFrame, 1e-4) << "step " << i;
    }
    EXPECT_FLOAT_EQ(area->Timeout(), area->maxTimeout);
}

TEST_F(StepInteractionControllerTest, StepSizesGrowWithTheSpeedUp)
{
    // Pay areas size a step as ceil(min + (max - min) x CurrentStepPercent); with 1 and 100:
    const auto amount = [](float percent) { return static_cast<int>(std::ceil(1.0f + 99.0f * percent)); };
    auto [area, trigger] = MakeArea<CountingStepArea>();
    [[maybe_unused]] Actor a = MakeActor("A", {0, 0, 0});
    RunFor(4.0);
    const std::vector<float> percents = {0.3796f, 0.6506f, 0.7712f, 0.8386f, 0.8756f};
    const std::vector<int> amounts = {39, 66, 78, 85, 88};
    ASSERT_GT(area->percents.size(), percents.size());
    for (std::size_t i = 0; i < percents.size(); ++i) {
        EXPECT_NEAR(area->percents[i], percents[i], 0.002f) << "step " << i;
        EXPECT_NEAR(amount(area->percents[i]), amounts[i], 1) << "step " << i;
    }
    EXPECT_EQ(amount(area->percents.back()), 100);
}

TEST_F(StepInteractionControllerTest, LeavingStartsTheNextSpeedUpFromTheBeginning)
{
    auto [area, trigger] = MakeArea<CountingStepArea>();
    Actor a = MakeActor("A");
    StandIn(a, 3.0);
    ASSERT_FLOAT_EQ(area->percents.back(), 1.0f);
    EXPECT_FLOAT_EQ(area->Timeout(), area->minTimeout);
    a.MoveTo({0, 0, 0});
    RunFor(1.0);
    ASSERT_FALSE(area->steps.empty());
    // From minTimeout (0.9 s to wait), not the every-frame pace it had reached.
    EXPECT_NEAR(area->steps[0] - area->latchedAt, 0.55, 0.02);
    EXPECT_LT(area->percents[0], 0.5f);
}

TEST_F(StepInteractionControllerTest, NothingToStepFreezesTheTimerAndTheSpeedUp)
{
    auto [area, trigger] = MakeArea<CountingStepArea>();
    [[maybe_unused]] Actor a = MakeActor("A", {0, 0, 0});
    RunFor(0.7);
    ASSERT_EQ(area->steps.size(), 1u);
    area->canStep = false;
    const float timeout = area->Timeout();
    const float timer = area->Timer();
    RunFor(2.0);
    EXPECT_EQ(area->steps.size(), 1u);
    EXPECT_EQ(area->Timeout(), timeout);
    EXPECT_EQ(area->Timer(), timer);
    area->canStep = true;
    RunFor(0.4);
    EXPECT_EQ(area->steps.size(), 2u);
}

TEST_F(StepInteractionControllerTest, AnAreaWithoutASpeedUpRangeIsAtFullSpeed)
{
    auto [area, trigger] = MakeArea<CountingStepArea>();
    area->minTimeout = 1.0f;
    area->maxTimeout = 1.0f;
    [[maybe_unused]] Actor a = MakeActor("A", {0, 0, 0});
    RunFor(3.0);
    EXPECT_EQ(area->CurrentStepPercent(), 1.0f);
    EXPECT_FALSE(area->steps.empty());
}

}  // namespace interaction_test

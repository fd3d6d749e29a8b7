/*
 * Checks how the progress bar moves its value, shows it and reports the end. SetValue either
 * starts a 0.3 s tween from the present value or, when instant, applies the value within the call;
 * both return a promise. A newer value stops the tween before it, and the stopped tween's promise
 * stays pending for good, so code waiting on it never continues.
 */
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/framework/ui/ProgressBar.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace ui_test {

class ProgressBarTest : public eng::test::SceneFixture {
protected:
    ProgressBarTest()
    {
        eng::GameObject& object = Create("Bar");
        eng::GameObject& body = Create("Body", &object.GetTransform());
        bar = &object.AddComponent<ProgressBar>();
        fill = &body.AddComponent<eng::ui::Image>();
        fill->imageType = eng::ui::ImageType::Filled;
        bar->content = &body;
        bar->fill = fill;
        // Set before the first frame, so the bar starts out active and its content is visible.
        bar->active = true;
        RunFrames(1);
    }

    ProgressBar* bar = nullptr;
    eng::ui::Image* fill = nullptr;
};

// The second tween starts from the value reached, not from 0 or 1, so the bar doesn't jump. It
// takes the full 0.3 s however short the way is: still pending after 0.25 s and a frame, resolved
// 0.1 s later.
TEST_F(ProgressBarTest, ASecondValueStopsTheFirstTweenWhoseEndThenNeverComes)
{
    eng::Promise<void> first = bar->SetValue(1.0f, false);
    RunFor(0.1);
    const float stoppedAt = bar->currentValue;
    ASSERT_GT(stoppedAt, 0.0f);
    ASSERT_LT(stoppedAt, 1.0f);

    eng::Promise<void> second = bar->SetValue(0.0f, false);
    EXPECT_FLOAT_EQ(bar->currentValue, stoppedAt);
    RunFrames(1);
    EXPECT_LT(bar->currentValue, stoppedAt) << "the second tween starts where the first stopped";
    // One frame may cover only a small part of the way; a larger drop would mean a jump.
    EXPECT_GT(bar->currentValue, stoppedAt * 0.8f);
    RunFor(0.25);
    EXPECT_TRUE(second.IsPending()) << "the second runs a full 0.3 s";
    RunFor(0.1);
    EXPECT_TRUE(second.IsResolved());
    EXPECT_FLOAT_EQ(bar->currentValue, 0.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    RunFor(1.0);
    EXPECT_TRUE(first.IsPending()) << "a killed tween's promise never resolves";
}

// The wait afterwards matters: a first tween still running would have carried the value on from
// 0.7 to 1.
TEST_F(ProgressBarTest, AnInstantValueShowsAndResolvesInTheSameCall)
{
    eng::Promise<void> moving = bar->SetValue(1.0f, false);
    eng::Promise<void> instant = bar->SetValue(0.7f, true);
    EXPECT_TRUE(instant.IsResolved());
    EXPECT_FLOAT_EQ(bar->currentValue, 0.7f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.7f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(bar->currentValue, 0.7f) << "the earlier tween was stopped";
    EXPECT_TRUE(moving.IsPending());
}

TEST_F(ProgressBarTest, TheContentShowsOnlyWhileActiveAndAnUnchangedFlagUpdatesNothing)
{
    bar->SetActive(false, false);
    EXPECT_FALSE(bar->content->ActiveSelf());
    // A marker set by hand, different from the bar's value of 0. It survives the repeated false,
    // which shows that nothing was redrawn, and is overwritten with 0 when the flag really
    // changes.
    fill->SetFillAmount(0.9f);
    bar->SetActive(false, true);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.9f);
    bar->SetActive(true, false);
    EXPECT_TRUE(bar->content->ActiveSelf());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
}

// Destroying the bar removes its tween from the engine, so nothing is left to write to a dead
// component, and its promise stays pending as for a replaced tween.
TEST_F(ProgressBarTest, ABarDestroyedMidwayLeavesItsPromisePending)
{
    eng::Promise<void> moving = bar->SetValue(1.0f, false);
    RunFor(0.1);
    engine.Destroy(bar->GetGameObject());
    RunFor(0.5);
    EXPECT_TRUE(moving.IsPending());
    EXPECT_EQ(eng::TweensOf(engine).ActiveCount(), 0u);
}

}  // namespace ui_test

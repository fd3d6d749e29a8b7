/*
 * Checks tweens and sequences by stepping engine frames and reading the values their setters
 * write. A tween is built with chained calls, reads its start value through its getter when it
 * begins to play, and reports its end through callbacks, a promise and the state of its handle.
 * Tweens added to a sequence are played by that sequence, which places them on one timeline
 * together with callbacks and intervals. Eases are mostly set to linear, so that an expected value
 * is simply the fraction of the duration that has passed.
 */
#include "engine/tween/Tweens.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Recorder.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

// The tests animate the one `value` member, so a test can change it between frames, or let one
// tween carry on from where another left it.
class TweensTest : public test::SceneFixture {
protected:
    Tweens& tweens = TweensOf(engine);
    test::Recorder recorder;
    float value = 0.0f;

    // The getter hands over the value at the moment the tween asks for it, not at the moment of
    // this call. Several tests rely on that gap.
    Tween ValueTo(float end, float duration)
    {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

TEST_F(TweensTest, ReachesItsEndAfterItsDurationAndCompletesOnce)
{
    Tween tween = ValueTo(10.0f, 0.5f).SetEase(Ease::Linear).OnComplete([this] { recorder.Add("complete"); });
    tween.OnKill([this] { recorder.Add("kill"); });
    Promise<void> done = tween.AsPromise();
    // 15 frames are 0.25 s, half of the 0.5 s, so a linear tween to 10 stands at 5.
    RunFrames(15);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_TRUE(tween.IsPlaying());
    // That makes 29 frames, one short of the end, so the promise must still be pending.
    RunFrames(14);
    EXPECT_TRUE(done.IsPending());
    RunFrames(1);  // 30 frames of 1/60 s
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(done.IsResolved());
    EXPECT_FALSE(tween.IsActive());
    // Extra frames after the end would show a callback that fires twice.
    RunFrames(10);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"complete", "kill"}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, TakesItsStartValueWhenItStartsAfterItsDelay)
{
    // The delay comes before the 1 s duration, so this tween ends 1.5 s after its creation.
    ValueTo(2.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    RunFrames(15);
    value = 1.0f;  // changed during the delay: the tween starts from here
    // Now 0.5 s have passed and the delay is over. Half a second later the tween is halfway from 1
    // to 2, at 1.5; a start value taken at creation would give 1.0 there. The tolerance of 0.02
    // leaves room for one frame, which moves the value by about 0.017.
    RunFor(0.25);
    EXPECT_NEAR(value, 1.0f, 0.02f);
    RunFor(0.5);
    EXPECT_NEAR(value, 1.5f, 0.02f);
}

TEST_F(TweensTest, AYoyoLoopGoesThereAndBackAndOneWithoutEndNeverCompletes)
{
    // A loop is one pass in one direction, so two loops of 1 s make one trip there and back and
    // last 2 s.
    Tween twice = ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    float endless = 0.0f;
    Tween forever = tweens.To([&] { return endless; }, [&](float v) { endless = v; }, 4.0f, 1.0f).SetEase(Ease::Linear);
    forever.SetLoops(-1, LoopType::Yoyo);

    RunFrames(45);  // 0.75 s
    EXPECT_NEAR(value, 0.75f, 1e-3f);
    // A quarter of the second loop is done: 1 - 0.25 = 0.75 here, and 4 - 4 * 0.25 = 3 for the
    // endless tween.
    RunFrames(30);  // 1.25 s: on the way back
    EXPECT_NEAR(value, 0.75f, 1e-3f);
    EXPECT_NEAR(endless, 3.0f, 1e-2f);
    RunFrames(45);  // 2 s
    // After an even number of yoyo loops the tween rests at its start value, not at the end value
    // it was given.
    EXPECT_NEAR(value, 0.0f, 1e-6f);
    EXPECT_TRUE(twice.IsComplete());

    // Nine loops are complete and the tenth, which runs backward, is half done: 4 * 0.5 = 2.
    RunFor(7.5);  // 9.5 s: in a backward loop
    EXPECT_TRUE(forever.IsActive());
    EXPECT_NEAR(endless, 2.0f, 0.05f);
}

TEST_F(TweensTest, ARestartLoopJumpsBackToItsStartValue)
{
    // With no loop type given, a new loop jumps back to the start. At 1.25 s the second loop is a
    // quarter done, hence 0.25; after the third loop the value stays at the end, 1, instead of
    // jumping back once more.
    ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3);
    RunFor(1.25);
    EXPECT_NEAR(value, 0.25f, 0.02f);
    RunFor(2.0);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweensTest, KilledWithoutCompletingItStopsWhereItIsAndNeverResolves)
{
    Tween tween = ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([this] { recorder.Add("complete"); });
    tween.OnKill([this] { recorder.Add("kill"); });
    Promise<void> promise = tween.AsPromise();
    RunFor(0.5);
    // A plain kill runs the kill callback but neither the complete callback nor the promise, so
    // code that waits on the promise stays waiting.
    tween.Kill();
    const float stopped = value;
    RunFor(2.0);
    EXPECT_FLOAT_EQ(value, stopped);
    EXPECT_TRUE(promise.IsPending());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"kill"}));
    // The handle outlives its tween and may still be called; the tween is no longer active, so
    // even a completing kill cannot resolve the promise now.
    tween.Kill(true);  // too late to complete: nothing happens
    EXPECT_TRUE(promise.IsPending());
}

TEST_F(TweensTest, KilledWithCompleteItJumpsToItsEndAndResolves)
{
    // The delay is far longer than the two frames that run, so this also covers completing a tween
    // that has not begun to move.
    Tween tween = ValueTo(1.0f, 1.0f).SetDelay(5.0f).OnComplete([this] { recorder.Add("complete"); });
    tween.OnKill([this] { recorder.Add("kill"); });
    Promise<void> promise = tween.AsPromise();
    RunFrames(2);
    tween.Kill(true);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(promise.IsResolved());
    // Completion is reported before the kill, the same order as for a tween that runs to its
    // natural end.
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"complete", "kill"}));
}

// The progress-bar pattern: a new target kills the running tween, and the next one starts where it stopped.
TEST_F(TweensTest, AReplacingTweenStartsWhereTheKilledOneStoppedAndOnlyItsPromiseResolves)
{
    Tween first = ValueTo(1.0f, 0.3f);
    Promise<void> firstDone = first.AsPromise();
    // Nine of the 18 frames in 0.3 s. The first tween keeps the default ease, so the test reads
    // where it stopped instead of assuming the midpoint.
    RunFrames(9);
    first.Kill();
    const float stopped = value;
    Tween second = ValueTo(-1.0f, 0.3f).SetEase(Ease::Linear);
    Promise<void> secondDone = second.AsPromise();
    RunFrames(1);
    // One frame is 1/18 of the second tween, so it covers 1/18 of the way from the stopped value
    // to -1. A jump back to 0 or on to 1 would miss this.
    EXPECT_NEAR(value, stopped + (-1.0f - stopped) / 18.0f, 1e-4f);
    RunFrames(17);
    EXPECT_FLOAT_EQ(value, -1.0f);
    EXPECT_TRUE(secondDone.IsResolved());
    EXPECT_TRUE(firstDone.IsPending());
}

TEST_F(TweensTest, AnUnscaledTweenRunsWhileTheGameIsFrozenAndAGameTimeOneHolds)
{
    float game = 0.0f;
    // Uses the default time base, which follows game time and so stands still during the freeze.
    tweens.To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f);
    Tween unscaled = ValueTo(1.0f, 1.0f).SetTimeBase(TimeBase::Unscaled);
    bool called = false;
    tweens.DelayedCall(
        0.5f, [&] { called = true; }, TimeBase::Unscaled);
    bool gameCall = false;
    tweens.DelayedCall(0.5f, [&] { gameCall = true; });

    // The freeze lasts until the hold is released. The 60 frames in between are one second of
    // unscaled time, enough for the unscaled tween and the 0.5 s call to finish.
    FreezeHold hold = engine.GetTime().Freeze();
    RunFrames(60);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(unscaled.IsComplete());
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(game, 0.0f);
    EXPECT_FALSE(gameCall);
    hold.Release();
    // One more second is exactly the tween's whole duration, which shows that the frozen second
    // neither advanced it nor was lost from it.
    RunFrames(60);
    EXPECT_FLOAT_EQ(game, 1.0f);
    EXPECT_TRUE(gameCall);
}

TEST_F(TweensTest, ATweenOnADestroyedObjectStopsWithoutCompleting)
{
    GameObject& object = Create("Mover");
    Tween move = tweens.Move(object.GetTransform(), {10.0f, 0.0f, 0.0f}, 1.0f);
    // The kill callback still runs when the object goes away, so clean-up can hang on it, while
    // the complete callback and the promise stay silent.
    move.OnComplete([this] { recorder.Add("complete"); }).OnKill([this] { recorder.Add("kill"); });
    Promise<void> promise = move.AsPromise();
    GameObject& other = Create("Holder");
    // A tween over a plain value knows no object, so it has to be linked to one to end with it.
    // The move is tied to its transform's object without a link.
    Tween linked = ValueTo(5.0f, 1.0f).SetLink(other);
    RunFor(0.5);
    engine.Destroy(object);
    engine.Destroy(other);
    // Read before another frame runs, so a single write by the linked tween after the destroy
    // would fail the comparison below.
    const float stopped = value;
    RunFor(1.0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FLOAT_EQ(value, stopped);
    EXPECT_TRUE(promise.IsPending());
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"kill"}));
}

TEST_F(TweensTest, TransformShortcutsLandExactlyAndJumpHopsAboveTheLine)
{
    GameObject& object = Create("Block");
    Transform& t = object.GetTransform();
    t.SetPosition({0.0f, 1.0f, 0.0f});
    // One hop of height 2 along the line from (0, 1, 0) to (4, 1, 0). Halfway, x is 2 and y is 1 +
    // 2 = 3.
    tweens.Jump(t, {4.0f, 1.0f, 0.0f}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    RunFor(0.5);
    EXPECT_NEAR(t.Position().x, 2.0f, 0.05f);
    EXPECT_NEAR(t.Position().y, 3.0f, 0.01f);  // the top of the hop, `power` above the line
    RunFor(0.5);
    EXPECT_EQ(t.Position(), glm::vec3(4.0f, 1.0f, 0.0f));

    GameObject& spinner = Create("Spinner");
    // A full turn ends in the orientation it began with. Taking the shortest way there would mean
    // no motion at all, so the check at half time proves that the turn is really made.
    tweens.Rotate(spinner.GetTransform(), {0.0f, 360.0f, 0.0f}, 1.0f).SetRelative().SetEase(Ease::Linear);
    // Runs on the same transform at the same time as the turn; the two write different parts of
    // it.
    tweens.Scale(spinner.GetTransform(), 0.0f, 1.0f);
    RunFor(0.5);
    const glm::vec3 halfway = spinner.GetTransform().Forward();
    EXPECT_NEAR(halfway.z, -1.0f, 0.05f);  // half a turn about Y
    RunFor(0.5);
    // The scale is zero by now, so the forward direction has to come from the rotation alone and
    // not from a scaled axis.
    EXPECT_NEAR(spinner.GetTransform().Forward().z, 1.0f, 1e-4f);
    EXPECT_EQ(spinner.GetTransform().LocalScale(), glm::vec3(0.0f));

    glm::vec4 colour(1.0f);
    tweens.To([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f), 0.2f);
    RunFor(0.2);
    EXPECT_EQ(colour, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
}

TEST_F(TweensTest, ASequencePlaysItsPartsAndCallbacksInTimeOrderEvenInOneLargeStep)
{
    // At 300 times speed one frame of 1/60 s carries 5 s of game time, far past the 0.7 s of the
    // sequence, yet the order of events must be the same as in small steps.
    for (const float timeScale : {1.0f, 300.0f}) {  // 300: the whole sequence passes in one frame
        SCOPED_TRACE(timeScale);
        recorder.Clear();
        ASSERT_TRUE(engine.GetTime().SetTimeScale(timeScale));
        float a = 0.0f;
        float b = 0.0f;
        Sequence sequence = tweens.CreateSequence();
        Tween first = tweens.To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.4f);
        first.OnComplete([&] { recorder.Add("first done"); });
        Tween second = tweens.To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.2f);
        second.OnComplete([&] { recorder.Add("second done"); });
        // A delayed call is itself a tween and can be a part. Joined, it starts together with
        // `first` at 0 s and ends at 0.3 s, before `first` ends at 0.4 s.
        Tween overlap = tweens.DelayedCall(0.3f, [&] { recorder.Add("joined done"); });
        // The timeline: "start" at 0 s, `first` from 0 to 0.4 s with the joined call beside it,
        // the inserted callback at 0.1 s, "after first" at 0.4 s, a gap until 0.5 s, `second`
        // until 0.7 s and "end" there. Inserting at a fixed time does not move the point at which
        // the next part is appended.
        sequence.AppendCallback([&] { recorder.Add("start"); })
            .Append(first)
            .Join(overlap)
            .InsertCallback(0.1f, [&] { recorder.Add("at 0.1"); })
            .AppendCallback([&] { recorder.Add("after first"); })
            .AppendInterval(0.1f)
            .Append(second)
            .AppendCallback([&] { recorder.Add("end"); });
        sequence.OnComplete([&] { recorder.Add("sequence done"); });
        EXPECT_FLOAT_EQ(sequence.Duration(), 0.7f);
        EXPECT_EQ(tweens.ActiveCount(), 1u);  // the parts play inside the sequence only
        RunFor(1.0);
        EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"start", "at 0.1", "joined done", "first done",
                                                               "after first", "second done", "end", "sequence done"}));
        EXPECT_FLOAT_EQ(a, 1.0f);
        EXPECT_FLOAT_EQ(b, 1.0f);
    }
}

TEST_F(TweensTest, APartStartsFromTheValueItFindsWhenTheSequenceReachesIt)
{
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(ValueTo(1.0f, 0.5f).SetEase(Ease::Linear));
    sequence.Append(ValueTo(3.0f, 0.5f).SetEase(Ease::Linear));  // starts at 1, where the first one ended
    // The second part is halfway from 1 to 3, at 2. Had it read its start when it was created,
    // with the value at 0, it would stand at 1.5.
    RunFor(0.75);
    EXPECT_NEAR(value, 2.0f, 0.05f);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweensTest, ARestartingSequenceReplaysItsCallbacksEachLoop)
{
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(ValueTo(1.0f, 0.25f).SetEase(Ease::Linear));
    sequence.AppendCallback([this] { recorder.Add("lap"); });
    sequence.SetLoops(3);
    sequence.OnComplete([this] { recorder.Add("done"); });
    // Halfway through the second lap of 0.25 s. The part goes back to the 0 it captured in the
    // first lap; reading the value again would find 1 and leave nothing to animate.
    RunFor(0.375);
    EXPECT_NEAR(value, 0.5f, 0.05f);  // replaying from the captured start
    RunFor(1.0);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"lap", "lap", "lap", "done"}));
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweensTest, AYoyoSequenceRetracesItsPartsBackward)
{
    Sequence inner = tweens.CreateSequence();
    // Created before the part that precedes it in time, but it takes its start value when it is
    // reached, so it runs from 1 to 3.
    inner.Append(ValueTo(3.0f, 0.5f).SetEase(Ease::Linear));
    Sequence outer = tweens.CreateSequence();
    outer.Append(ValueTo(1.0f, 0.5f).SetEase(Ease::Linear)).Append(inner);
    outer.SetLoops(2, LoopType::Yoyo);
    RunFor(0.75);
    EXPECT_NEAR(value, 2.0f, 0.05f);
    // The outer sequence lasts 1 s, so 1.25 s on the way back is the same point as 0.75 s on the
    // way there, and the nested sequence has to be played backward as well. At 1.75 s the position
    // is 0.25 s, halfway through the first part.
    RunFor(0.5);  // 1.25 s: a quarter of the way back
    EXPECT_NEAR(value, 2.0f, 0.05f);
    RunFor(0.5);
    EXPECT_NEAR(value, 0.5f, 0.05f);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(outer.IsComplete());
}

TEST_F(TweensTest, AnEmptySequenceCompletesAtItsFirstStep)
{
    Sequence sequence = tweens.CreateSequence();
    Promise<void> done = sequence.AsPromise();
    // With no length to play, the sequence still waits for its first frame, then resolves like any
    // other.
    RunFrames(1);
    EXPECT_TRUE(done.IsResolved());
}

// The cases in turn: a part with endless loops, which would leave no time for what follows; a part
// that already belongs to a sequence; an empty handle; and a change to a sequence that has begun
// to play.
TEST_F(TweensTest, MisusedSequencesAreProgrammingErrors)
{
    Sequence sequence = tweens.CreateSequence();
    Tween endless = ValueTo(1.0f, 1.0f).SetLoops(-1);
    EXPECT_THROW(sequence.Append(endless), ProgrammingError);
    Tween part = ValueTo(1.0f, 1.0f);
    sequence.Append(part);
    EXPECT_THROW(sequence.Append(part), ProgrammingError);
    EXPECT_THROW(sequence.Append(Tween()), ProgrammingError);
    RunFrames(1);
    EXPECT_THROW(sequence.AppendInterval(1.0f), ProgrammingError);
}

TEST_F(TweensTest, ASequenceEaseShapesItsWholeTimeline)
{
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(ValueTo(1.0f, 1.0f).SetEase(Ease::Linear));
    sequence.SetEase(Ease::InQuad);
    RunFor(0.5);
    // The ease bends the sequence's clock and not the part's own curve: at half time InQuad gives
    // 0.5 * 0.5 = 0.25, and the linear part is shown at that point.
    EXPECT_NEAR(value, 0.25f, 0.02f);
}

}  // namespace
}  // namespace eng

/*
 * Maps a time to a loop number and eased progress, hands both to the subclass's Render and fires
 * the callbacks in a fixed order. Advance and GoToNested take off the delay and go through GoTo,
 * which may complete the tween; Scrub shows a pose without completing it. Kill and Retire end it
 * for good, and the killed flag lets OnKill fire once.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <utility>

namespace eng::detail {

void TweenCore::Advance(double dt)
{
    elapsed += dt;
    if (elapsed < delay) {
        return;
    }
    GoTo(elapsed - delay);
}

void TweenCore::GoToNested(double t)
{
    if (t < delay) {
        return;
    }
    GoTo(t - delay);
}

TweenCore::Frame TweenCore::Locate(double t, bool toEnd) const
{
    Frame frame;
    const bool finite = !Infinite();
    // A zero duration must end up here, as the other branch divides by it.
    if (toEnd || duration <= 0.0 || (finite && t >= duration * loops)) {
        // The end of the last loop; a tween without end stops at the end of the loop it is in.
        frame.loop = finite ? loops - 1 : (lastLoop_ < 0 ? 0 : lastLoop_);
        frame.last = finite || toEnd;
        frame.eased = 1.0f;
    } else {
        // With duration 2 and t = 2.5 this is loop 1 at 0.25; a yo-yo mirrors that to 0.75 before
        // easing, so the way back retraces the same curve.
        frame.loop = static_cast<std::int64_t>(std::floor(t / duration));
        const double within = t - static_cast<double>(frame.loop) * duration;
        frame.eased = static_cast<float>(within / duration);
    }
    if (loopType == LoopType::Yoyo && frame.loop % 2 == 1) {
        frame.eased = 1.0f - frame.eased;
    }
    frame.eased = ApplyEase(ease, frame.eased);
    return frame;
}

void TweenCore::Show(const Frame& frame)
{
    if (!started) {
        started = true;
        Begin();
    }
    Render(frame.eased, frame.loop);
    lastLoop_ = frame.loop;
    if (!IsActive()) {
        return;  // a callback of a sequence it plays ended it
    }
    if (onUpdate) {
        onUpdate();
    }
}

void TweenCore::GoTo(double t)
{
    if (!IsActive()) {
        return;
    }
    const Frame frame = Locate(t, false);
    Show(frame);
    // OnUpdate may have killed the tween, so its state is checked again before completing.
    if (frame.last && IsActive()) {
        MarkComplete();
    }
}

void TweenCore::Scrub(double t)
{
    if (killed) {
        return;
    }
    Show(Locate(t < 0.0 ? 0.0 : t, false));
}

void TweenCore::ResetProgress(bool /*rewind*/)
{
    complete = false;
    lastLoop_ = -1;
}

void TweenCore::MarkComplete()
{
    complete = true;
    if (onComplete) {
        onComplete();
    }
    if (completion_) {
        completion_->Resolve();
    }
}

void TweenCore::Kill(bool completeFirst)
{
    if (killed || killing_) {
        return;
    }
    // Callbacks run below may call Kill again; the flag makes that call return at once.
    killing_ = true;
    if (completeFirst && !complete) {
        Show(Locate(0.0, true));
        if (!killed && !complete) {
            MarkComplete();
        }
    }
    killing_ = false;
    Retire();
}

void TweenCore::Retire()
{
    if (killed) {
        return;
    }
    killed = true;
    KillChildren();
    if (onKill) {
        // Moved out first, so the running callable survives a callback that assigns onKill.
        std::function<void()> call = std::move(onKill);
        onKill = nullptr;
        call();
    }
}

Promise<void> TweenCore::CompletionPromise()
{
    if (complete) {
        return Promise<void>::Resolved();
    }
    if (!completion_) {
        completion_.emplace();
    }
    return *completion_;
}

}  // namespace eng::detail

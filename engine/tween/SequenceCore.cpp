/*
 * Plays child tweens and callbacks along one timeline. Editing calls place items and grow the
 * duration until the sequence starts. After that, Render turns eased progress into a timeline
 * position, and MoveTo walks there from boundary to boundary, through Visit when going forward and
 * by scrubbing children when going back. User callbacks can end the sequence midway, so the walks
 * keep asking IsActive.
 */
#include "engine/tween/SequenceCore.h"

#include "engine/core/Expects.h"

#include <algorithm>

namespace eng::detail {

// Callers without a tween to add pass null and get only the first check. The empty-handle check
// has to come before those that look into the tween.
void SequenceCore::CheckEditable(const std::shared_ptr<TweenCore>* tween) const
{
    Expects(!started && IsActive(), "Sequence: cannot be changed once it has started playing");
    if (tween == nullptr) {
        return;
    }
    Expects(*tween != nullptr, "Sequence: empty tween handle");
    Expects(tween->get() != this, "Sequence: a sequence cannot contain itself");
    Expects(!(*tween)->nested, "Sequence: the tween is already in a sequence");
    Expects(!(*tween)->started && (*tween)->IsActive(), "Sequence: the tween has already played");
    Expects(!(*tween)->Infinite(), "Sequence: a tween without end cannot be part of a sequence");
}

// The child's span is added to the duration here and not again, so a later change of the span does
// not move the timeline's end.
void SequenceCore::Place(double at, std::shared_ptr<TweenCore> tween)
{
    tween->nested = true;
    lastPlaced_ = at;
    duration = std::max(duration, at + tween->Span());
    items_.push_back(Item{at, std::move(tween), {}});
}

void SequenceCore::Append(std::shared_ptr<TweenCore> tween)
{
    CheckEditable(&tween);
    Place(duration, std::move(tween));
}

void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween)
{
    CheckEditable(&tween);
    Place(std::max(at, 0.0), std::move(tween));
}

void SequenceCore::Join(std::shared_ptr<TweenCore> tween)
{
    CheckEditable(&tween);
    // After tweens of 1 s and 2 s are appended, the last start is 1, so a joined one starts at 1
    // too. Callbacks and intervals leave that start alone.
    Place(lastPlaced_, std::move(tween));
}

void SequenceCore::AppendInterval(double seconds)
{
    CheckEditable(nullptr);
    duration += std::max(seconds, 0.0);
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback)
{
    CheckEditable(nullptr);
    at = std::max(at, 0.0);
    duration = std::max(duration, at);
    items_.push_back(Item{at, nullptr, std::move(callback)});
}

void SequenceCore::ResetProgress(bool rewind)
{
    TweenCore::ResetProgress(rewind);
    // -1 means no loop has been shown, so the next Render has no earlier loop to finish.
    currentLoop_ = -1;
    if (rewind) {
        position_ = 0.0;
        primed_ = false;
    }
    for (Item& item : items_) {
        if (item.tween) {
            item.tween->ResetProgress(rewind);
        }
    }
}

void SequenceCore::Render(float eased, std::int64_t loop)
{
    // The clamp holds eases that overshoot, such as Back, within the timeline.
    const double target = std::clamp(static_cast<double>(eased) * duration, 0.0, duration);
    if (loop != currentLoop_) {
        if (currentLoop_ >= 0) {
            // Finish the loop it was in, so that nothing of it is skipped, then set up the next one.
            const bool wasBackward = loopType == LoopType::Yoyo && currentLoop_ % 2 == 1;
            // In a 2 s yo-yo going from loop 0 to 1 at eased 0.75, this plays up to 2 first; the
            // last MoveTo then goes back to 1.5.
            MoveTo(wasBackward ? 0.0 : duration);
            if (!IsActive()) {
                return;
            }
            const bool rewind = loopType == LoopType::Restart;
            // Restart must unprime the timeline so that items at 0 begin again. Other loop types
            // go on from the present position.
            if (rewind) {
                position_ = 0.0;
                primed_ = false;
            }
            for (Item& item : items_) {
                if (item.tween) {
                    item.tween->ResetProgress(rewind);
                }
            }
        }
        currentLoop_ = loop;
    }
    MoveTo(target);
}

void SequenceCore::MoveTo(double target)
{
    if (!primed_) {
        primed_ = true;
        position_ = 0.0;
        // A previous time of -1 lets callbacks placed at exactly 0 fire.
        Visit(0.0, -1.0);
    }
    if (target > position_) {
        while (position_ < target && IsActive()) {
            // Stops at the nearest start or end ahead. With children at 0 to 1 and 1 to 3, a move
            // from 0.5 to 2 is cut at 1. Items are not sorted by time, so all are searched.
            double next = target;
            for (const Item& item : items_) {
                const double end = item.start + (item.tween ? item.tween->Span() : 0.0);
                for (const double boundary : {item.start, end}) {
                    if (boundary > position_ && boundary < next) {
                        next = boundary;
                    }
                }
            }
            const double previous = position_;
            position_ = next;
            Visit(next, previous);
        }
        return;
    }
    // Backward (a yo-yo loop): poses only, no callbacks, cut at the same boundaries; only the children the move
    // passes through are shown, so one that ended before the target keeps its end pose.
    while (position_ > target && IsActive()) {
        double next = target;
        for (const Item& item : items_) {
            const double end = item.start + (item.tween ? item.tween->Span() : 0.0);
            for (const double boundary : {item.start, end}) {
                if (boundary < position_ && boundary > next) {
                    next = boundary;
                }
            }
        }
        // Goes in reverse, so where two children drive the same value, the one placed earlier
        // writes last.
        for (auto it = items_.rbegin(); it != items_.rend() && IsActive(); ++it) {
            if (!it->tween || !it->tween->started) {
                continue;
            }
            const double end = it->start + it->tween->Span();
            // Tests against the old position, which is why position_ changes only after this loop.
            if (it->start < position_ && end > next) {
                it->tween->Scrub(next - it->start - it->tween->delay);
            }
        }
        position_ = next;
    }
}

void SequenceCore::Visit(double s, double previous)
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!IsActive()) {
            return;  // a callback ended the sequence
        }
        Item& item = items_[i];
        if (item.callback) {
            // Open at the start and closed at the end, so a callback at 1 fires in the step ending
            // at 1 and not in the one beginning there.
            if (item.start > previous && item.start <= s) {
                item.callback();
            }
            continue;
        }
        TweenCore& child = *item.tween;
        if (!child.IsActive() || s < item.start) {
            continue;
        }
        if (child.LinkGone()) {
            child.Kill(false);
            continue;
        }
        // Capped at the span, so a child that ends before s is taken to its end and no further.
        child.GoToNested(std::min(s - item.start, child.Span()));
    }
}

void SequenceCore::KillChildren()
{
    for (Item& item : items_) {
        if (item.tween) {
            item.tween->Kill(false);
        }
    }
}

}  // namespace eng::detail

/*
 * Fills a timeline through a chainable handle. Each call resolves the shared core, which refuses
 * an empty handle, and leaves the rules and the placing to SequenceCore.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Expects.h"
#include "engine/tween/SequenceCore.h"

namespace eng {

namespace {
// The cast is unchecked: a non-empty Sequence must hold a SequenceCore.
detail::SequenceCore& SequenceOf(detail::TweenCore& core)
{
    return static_cast<detail::SequenceCore&>(core);
}
}  // namespace

Sequence& Sequence::Append(Tween tween)
{
    // Shares ownership, so the tween outlives its handles; an empty one arrives as null and is
    // refused there.
    SequenceOf(Core()).Append(tween.core_);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween)
{
    SequenceOf(Core()).Insert(at, tween.core_);
    return *this;
}

Sequence& Sequence::Join(Tween tween)
{
    SequenceOf(Core()).Join(tween.core_);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    SequenceOf(Core()).AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call)
{
    SequenceOf(Core()).AppendCallback(std::move(call));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> call)
{
    SequenceOf(Core()).InsertCallback(at, std::move(call));
    return *this;
}

}  // namespace eng

#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>

namespace eng {

/// A tween made of tweens and callbacks on one timeline (seconds from the sequence's start). Made by
/// Tweens::CreateSequence and filled before it first plays; a tween placed in it no longer plays on its own. Its own
/// ease, loops and callbacks apply to the whole timeline.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// At the end of the timeline.
    Sequence& Append(Tween tween);
    /// At `at` seconds; the timeline grows when it ends later.
    Sequence& Insert(float at, Tween tween);
    /// At the same time as the tween appended or inserted last.
    Sequence& Join(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);
    Sequence& InsertCallback(float at, std::function<void()> call);

private:
    friend class Tweens;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

}  // namespace eng

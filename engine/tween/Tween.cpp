/*
 * Forwards handle calls to the shared TweenCore, so a change through one copy shows in all of
 * them. Settings and AsPromise go through Core and refuse an empty handle, while control calls and
 * queries accept one and do nothing or return false or 0.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Expects.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenCore.h"

namespace eng {

detail::TweenCore& Tween::Core() const
{
    Expects(core_ != nullptr, "Tween: empty handle");
    return *core_;
}

Tween& Tween::SetEase(Ease ease)
{
    Core().ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    // Negative values and NaN fail the comparison and become no delay.
    Core().delay = seconds > 0.0f ? seconds : 0.0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    Expects(loops >= -1, "Tween::SetLoops: loops is -1 (without end) or a count");
    detail::TweenCore& core = Core();
    // Guards the same rule as SequenceCore::CheckEditable, for loops set after the tween was
    // placed.
    Expects(!(core.nested && loops < 0), "Tween::SetLoops: a tween in a sequence cannot loop without end");
    core.loops = loops == 0 ? 1 : loops;
    core.loopType = type;
    return *this;
}

Tween& Tween::SetTimeBase(TimeBase timeBase)
{
    Core().timeBase = timeBase;
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    Core().relative = relative;
    return *this;
}

Tween& Tween::SetLink(const Object& target)
{
    // Keeps the target's life token rather than a reference to the target.
    Core().link = target.LifeToken();
    return *this;
}

Tween& Tween::SetLink(const Transform& target)
{
    // The link follows the game object that owns the transform.
    return SetLink(target.GetGameObject());
}

Tween& Tween::OnUpdate(std::function<void()> call)
{
    Core().onUpdate = std::move(call);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call)
{
    Core().onComplete = std::move(call);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> call)
{
    Core().onKill = std::move(call);
    return *this;
}

void Tween::Kill(bool complete)
{
    if (core_ != nullptr) {
        core_->Kill(complete);
    }
}

void Tween::Pause()
{
    if (core_ != nullptr) {
        // Only sets a flag: a paused tween still counts as active.
        core_->paused = true;
    }
}

void Tween::Play()
{
    if (core_ != nullptr) {
        core_->paused = false;
    }
}

bool Tween::IsActive() const
{
    return core_ != nullptr && core_->IsActive();
}
bool Tween::IsPlaying() const
{
    return IsActive() && !core_->paused;
}
bool Tween::IsComplete() const
{
    return core_ != nullptr && core_->complete;
}
float Tween::Duration() const
{
    // For a sequence this grows as items are added.
    return core_ != nullptr ? static_cast<float>(core_->duration) : 0.0f;
}

Promise<void> Tween::AsPromise() const
{
    return Core().CompletionPromise();
}

}  // namespace eng

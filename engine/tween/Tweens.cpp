/*
 * Builds tweens from pairs of functions and plays them once per Step. Each factory puts its
 * settings in a shared state block: the begin function captures the start values when the tween
 * first plays, and the render function writes the blend of start and end for the eased progress.
 * Add puts the tween in the list that Step walks, where it is advanced on its own clock, retired
 * once complete and then dropped. Tweens taken over by a sequence leave the list, because the
 * sequence plays them.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Expects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PerEngine.h"
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

/// `end` moved by whole turns so that each angle turns the shorter way from `start`.
glm::vec3 NearestAngles(const glm::vec3& start, const glm::vec3& end)
{
    // From 350 to 10 degrees, the raw difference is -340; adding 360 gives 20, so the result is
    // 370 and the angle turns forward by 20. Results may therefore lie outside 0 to 360. A
    // difference of exactly 180 keeps its sign.
    glm::vec3 result;
    for (int i = 0; i < 3; ++i) {
        float difference = std::fmod(end[i] - start[i], 360.0f);
        if (difference > 180.0f) {
            difference -= 360.0f;
        } else if (difference < -180.0f) {
            difference += 360.0f;
        }
        result[i] = start[i] + difference;
    }
    return result;
}

}  // namespace

Tweens::~Tweens()
{
    // The engine is going: tweens end without completing, and their callbacks are not run.
    tweens_.clear();
}

Tweens& Tweens::Current()
{
    Engine* engine = Engine::Current();
    Expects(engine != nullptr, "Tweens::Current: no engine is current");
    return TweensOf(*engine);
}

Tweens& TweensOf(Engine& engine)
{
    return detail::PerEngine<Tweens>(engine);
}

Tween Tweens::Add(std::shared_ptr<detail::TweenCore> core)
{
    // The list holds its own reference, so the tween plays on even if the caller drops the
    // returned handle.
    tweens_.push_back(core);
    return Tween(std::move(core));
}

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration)
{
    // The caller's end value goes into `target`, the last field; `start` and `end` are
    // placeholders until the begin function fills them. The getter is thus read when the tween
    // first plays, not here.
    auto state =
        std::make_shared<ValueState<float>>(ValueState<float>{std::move(get), std::move(set), 0.0f, 0.0f, end});
    return MakeValueTween<float>(state, duration);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue)
{
    // The constant getter makes `from` the start value. If the tween is made relative, `to` counts
    // as an offset from it.
    return To([from] { return from; }, std::move(onValue), to, duration);
}

Tween Tweens::Move(Transform& transform, glm::vec3 end, float duration)
{
    Transform* t = &transform;
    Tween tween = To([t] { return t->Position(); }, [t](glm::vec3 p) { t->SetPosition(p); }, end, duration);
    // The functions above hold a plain pointer to the transform. The link lets Step end the tween
    // before it renders again once the object is gone.
    tween.SetLink(transform);
    return tween;
}

Tween Tweens::LocalMove(Transform& transform, glm::vec3 end, float duration)
{
    Transform* t = &transform;
    Tween tween = To([t] { return t->LocalPosition(); }, [t](glm::vec3 p) { t->SetLocalPosition(p); }, end, duration);
    tween.SetLink(transform);
    return tween;
}

Tween Tweens::Scale(Transform& transform, glm::vec3 end, float duration)
{
    Transform* t = &transform;
    Tween tween = To([t] { return t->LocalScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); }, end, duration);
    tween.SetLink(transform);
    return tween;
}

Tween Tweens::Rotate(Transform& transform, glm::vec3 end, float duration)
{
    return MakeRotate(transform, end, duration, false);
}

Tween Tweens::LocalRotate(Transform& transform, glm::vec3 end, float duration)
{
    return MakeRotate(transform, end, duration, true);
}

Tween Tweens::MakeRotate(Transform& transform, glm::vec3 end, float duration, bool local)
{
    struct State {
        Transform* transform;
        bool local;
        bool relative = false;
        glm::vec3 target;
        glm::vec3 startAngles{0.0f};
        glm::vec3 endAngles{0.0f};
        glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // Both functions share this one block, so what begin captures is what render reads.
    auto state = std::make_shared<State>(State{&transform, local, false, end});
    auto begin = [state](const detail::TweenCore& core) {
        Transform& t = *state->transform;
        // Read at first play rather than at creation, so SetRelative still counts when it is
        // called on the returned handle.
        state->relative = core.relative;
        state->startRotation = state->local ? t.LocalRotation() : t.Rotation();
        state->startAngles = state->local ? t.LocalEulerAngles() : t.EulerAngles();
        state->endAngles = NearestAngles(state->startAngles, state->target);
    };
    auto render = [state](float eased) {
        Transform& t = *state->transform;
        if (state->relative) {
            // Full turns count: the offset is applied as one rotation about the world or local axes.
            const glm::quat turn = EulerDegreesToQuaternion(state->target * eased);
            // A turn multiplied on the right acts about the object's own axes, on the left about
            // the world's. Swapping the operands would exchange Rotate and LocalRotate behaviour.
            if (state->local) {
                t.SetLocalRotation(state->startRotation * turn);
            } else {
                t.SetRotation(turn * state->startRotation);
            }
            return;
        }
        // Each Euler angle is blended by itself, which relies on endAngles lying within half a
        // turn of startAngles.
        const glm::vec3 angles = state->startAngles + (state->endAngles - state->startAngles) * eased;
        if (state->local) {
            t.SetLocalEulerAngles(angles);
        } else {
            t.SetEulerAngles(angles);
        }
    };
    Tween tween = Add(std::make_shared<detail::FunctionTweenCore>(duration, std::move(begin), std::move(render)));
    tween.SetLink(transform);
    return tween;
}

Tween Tweens::Jump(Transform& transform, glm::vec3 end, float power, int count, float duration)
{
    return MakeJump(transform, end, power, count, duration, false);
}

Tween Tweens::LocalJump(Transform& transform, glm::vec3 end, float power, int count, float duration)
{
    return MakeJump(transform, end, power, count, duration, true);
}

Tween Tweens::MakeJump(Transform& transform, glm::vec3 end, float power, int count, float duration, bool local)
{
    struct State {
        Transform* transform;
        bool local;
        float power;
        int count;
        glm::vec3 target;
        glm::vec3 start{0.0f};
        glm::vec3 end{0.0f};
    };
    // A count of zero or less is played as one hop.
    auto state = std::make_shared<State>(State{&transform, local, power, std::max(count, 1), end});
    auto begin = [state](const detail::TweenCore& core) {
        Transform& t = *state->transform;
        state->start = state->local ? t.LocalPosition() : t.Position();
        state->end = core.relative ? state->start + state->target : state->target;
    };
    auto render = [state](float eased) {
        // Each hop is a parabola over its share of the progress: 0 at both ends, `power` at its middle.
        const float hops = eased * static_cast<float>(state->count);
        // With count 2 and power 3, progress 0.25 gives hops 0.5 and a height of 3 * 4 * 0.5 * 0.5
        // = 3; progress 0.5 gives hops 1 and height 0, the landing between the hops.
        const float within = hops - std::floor(hops);
        // An ease that overshoots 1 would otherwise start another hop past the end.
        const float height = eased >= 1.0f ? 0.0f : state->power * 4.0f * within * (1.0f - within);
        glm::vec3 position = state->start + (state->end - state->start) * eased;
        position.y += height;
        Transform& t = *state->transform;
        if (state->local) {
            t.SetLocalPosition(position);
        } else {
            t.SetPosition(position);
        }
    };
    Tween tween = Add(std::make_shared<detail::FunctionTweenCore>(duration, std::move(begin), std::move(render)));
    tween.SetLink(transform);
    return tween;
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> call, TimeBase timeBase)
{
    // The wait is the tween's duration, not its delay, and nothing is rendered. The call runs as
    // OnComplete, so killing the tween without completing it drops the call.
    Tween tween = Add(std::make_shared<detail::FunctionTweenCore>(seconds, nullptr, nullptr));
    tween.SetEase(Ease::Linear).SetTimeBase(timeBase).OnComplete(std::move(call));
    return tween;
}

Sequence Tweens::CreateSequence()
{
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear;  // a timeline keeps its children's own timing unless given an ease
    tweens_.push_back(core);
    return Sequence(std::move(core));
}

std::size_t Tweens::ActiveCount() const
{
    // A tween just moved into a sequence can stay in the list until the next Step, so nested ones
    // are filtered out here.
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                  [](const auto& core) { return !core->nested && core->IsActive(); }));
}

void Tweens::Step()
{
    const float gameDelta = engine_.GetTime().DeltaTime();
    const float unscaledDelta = engine_.GetTime().UnscaledDeltaTime();
    const std::size_t count = tweens_.size();  // tweens made now first play in the next frame
    // Callbacks may add tweens and make the vector reallocate, so the loop goes by index up to the
    // count taken beforehand; iterators would be invalidated.
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenCore> core = tweens_[i];  // kept alive while its callbacks run
        if (core->nested || !core->IsActive() || core->paused) {
            continue;
        }
        if (core->LinkGone()) {
            core->Kill(false);
            continue;
        }
        core->Advance(core->timeBase == TimeBase::Game ? gameDelta : unscaledDelta);
        if (core->complete) {
            // Fires OnKill after a natural completion and sets `killed`, which the erase below
            // looks for.
            core->Retire();
        }
    }
    // Removal waits until the loop is over, so that indices stay valid. It also collects tweens
    // killed through their handles since the last step.
    std::erase_if(tweens_, [](const auto& core) { return core->nested || core->killed; });
}

}  // namespace eng

#pragma once

#include "engine/scene/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Transform;

template <class T>
concept TweenVector = std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>;

/// The tweens of one engine, stepped once per frame in FramePhase::Tweens, each on its own clock. Reach it with
/// eng::TweensOf(engine). Tweens made during the tween step first play in the next frame.
///
/// Transform shortcuts are linked to the transform's object (they end with it) and take positions in world space
/// unless named Local; rotations are Euler degrees.
class Tweens {
public:
    static constexpr FramePhase kPhase = FramePhase::Tweens;

    explicit Tweens(Engine& engine) : engine_(engine) {}
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    ~Tweens();

    /// The tweens of Engine::Current().
    static Tweens& Current();

    /// From the getter's value when the tween starts to `end`.
    Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    /// The same for vectors and colours (glm::vec4).
    template <TweenVector T, class Get, class Set>
    Tween To(Get get, Set set, T end, float duration)
    {
        auto state = std::make_shared<ValueState<T>>(
            ValueState<T>{std::function<T()>(std::move(get)), std::function<void(T)>(std::move(set)), {}, {}, end});
        return MakeValueTween<T>(state, duration);
    }
    /// A value from `from` to `to`, handed to `onValue` at each step.
    Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

    Tween Move(Transform& transform, glm::vec3 end, float duration);
    Tween LocalMove(Transform& transform, glm::vec3 end, float duration);
    /// Turns to the Euler angles `end` along the shorter way for each angle; relative (SetRelative), it turns by
    /// `end` about the world axes (Rotate) or the local axes (LocalRotate), full turns included.
    Tween Rotate(Transform& transform, glm::vec3 end, float duration);
    Tween LocalRotate(Transform& transform, glm::vec3 end, float duration);
    /// Local scale.
    Tween Scale(Transform& transform, glm::vec3 end, float duration);
    Tween Scale(Transform& transform, float end, float duration) { return Scale(transform, glm::vec3(end), duration); }
    /// Moves to `end` while hopping `count` times, each hop `power` units above the straight line.
    Tween Jump(Transform& transform, glm::vec3 end, float power, int count, float duration);
    Tween LocalJump(Transform& transform, glm::vec3 end, float power, int count, float duration);

    /// Calls `call` after `seconds` of the chosen clock; kill the returned tween to cancel it.
    Tween DelayedCall(float seconds, std::function<void()> call, TimeBase timeBase = TimeBase::Game);

    Sequence CreateSequence();

    /// Top-level tweens that are still playing (those inside sequences are not counted).
    std::size_t ActiveCount() const;

    void Step();

private:
    template <class T>
    struct ValueState {
        std::function<T()> get;
        std::function<void(T)> set;
        T start{};
        T end{};
        T target{};
    };

    template <class T>
    Tween MakeValueTween(std::shared_ptr<ValueState<T>> state, float duration)
    {
        auto begin = [state](const detail::TweenCore& core) {
            state->start = state->get ? state->get() : T{};
            state->end = core.relative ? state->start + state->target : state->target;
        };
        auto render = [state](float eased) {
            if (state->set) {
                state->set(state->start + (state->end - state->start) * eased);
            }
        };
        return Add(std::make_shared<detail::FunctionTweenCore>(duration, std::move(begin), std::move(render)));
    }

    Tween Add(std::shared_ptr<detail::TweenCore> core);
    Tween MakeJump(Transform& transform, glm::vec3 end, float power, int count, float duration, bool local);
    Tween MakeRotate(Transform& transform, glm::vec3 end, float duration, bool local);

    Engine& engine_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

/// The tween system of `engine`, made on first use.
Tweens& TweensOf(Engine& engine);

}  // namespace eng

#pragma once

#include "engine/tween/Promise.h"
#include "game/framework/ui/AnimationQueue.h"
#include "game/framework/util/Singleton.h"

#include <functional>

/// The game-wide animation queue.
class AnimationQueueManager final : public Singleton<AnimationQueueManager> {
public:
    /// Appends a function that starts an animation and gives the promise of its end.
    eng::Promise<void> Queue(std::function<eng::Promise<void>()> func);
    /// Appends an action that receives a new promise and is expected to resolve it.
    eng::Promise<void> Queue(std::function<void(eng::Promise<void>)> action);
    /// The same, and the promise resolves `autoResolveDelay` seconds of unscaled time after the action starts,
    /// whatever the action does.
    eng::Promise<void> Queue(std::function<void(eng::Promise<void>)> action, float autoResolveDelay);
    /// Appends an action that receives an already resolved promise.
    eng::Promise<void> QueueResolved(std::function<void(eng::Promise<void>)> action);

    AnimationQueue queue;
};

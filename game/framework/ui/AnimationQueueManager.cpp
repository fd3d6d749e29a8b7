/*
 * Adapts several kinds of callable to the single queue. The action overloads wrap the action in a
 * function that makes a promise, passes it to the action and returns it. That function runs only
 * on the item's turn, so time spent waiting in the queue does not count towards the automatic
 * delay.
 */
#include "game/framework/ui/AnimationQueueManager.h"

#include "engine/tween/Tweens.h"

#include <utility>

eng::Promise<void> AnimationQueueManager::Queue(std::function<eng::Promise<void>()> func)
{
    return queue.Queue(std::move(func));
}

eng::Promise<void> AnimationQueueManager::Queue(std::function<void(eng::Promise<void>)> action)
{
    return queue.Queue([action = std::move(action)] {
        eng::Promise<void> promise;
        action(promise);
        return promise;
    });
}

eng::Promise<void> AnimationQueueManager::Queue(std::function<void(eng::Promise<void>)> action, float autoResolveDelay)
{
    // The item may start long after this call, so it holds a checked reference instead of a bare
    // pointer. If the manager is gone by then, no timer is set and only the action can resolve the
    // promise.
    eng::Ref<AnimationQueueManager> self(this);
    return queue.Queue([self, action = std::move(action), autoResolveDelay] {
        eng::Promise<void> promise;
        if (AnimationQueueManager* manager = self.Get()) {
            eng::TweensOf(manager->GetEngine())
                .DelayedCall(
                    autoResolveDelay, [promise] { promise.Resolve(); }, eng::TimeBase::Unscaled);
        }
        action(promise);
        return promise;
    });
}

eng::Promise<void> AnimationQueueManager::QueueResolved(std::function<void(eng::Promise<void>)> action)
{
    return queue.Queue([action = std::move(action)] {
        // Already resolved, so the queue does not wait for anything the action sets going.
        eng::Promise<void> promise = eng::Promise<void>::Resolved();
        action(promise);
        return promise;
    });
}

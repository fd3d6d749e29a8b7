#pragma once

#include "engine/tween/Promise.h"

#include <deque>
#include <functional>
#include <memory>

/// One queued animation: the function that starts it and gives the promise of its end, and the item's own promise.
struct AnimationQueueItem {
    std::function<eng::Promise<void>()> func;
    eng::Promise<void> promise;
};

/// Plays promise-returning animations strictly one after another: each starts when the one queued before it has
/// finished. A function whose promise never resolves holds every later item.
class AnimationQueue {
public:
    AnimationQueue();

    /// Appends the function; the promise resolves when this item has finished.
    eng::Promise<void> Queue(std::function<eng::Promise<void>()> func);
    std::size_t Count() const { return state_->queue.size(); }

private:
    struct State {
        std::deque<AnimationQueueItem> queue;
    };
    /// Starts the first item; its end removes it and resolves its promise.
    static void Dequeue(const std::shared_ptr<State>& state);

    // Shared with the continuations, which may run after the queue's owner is gone.
    std::shared_ptr<State> state_;
};

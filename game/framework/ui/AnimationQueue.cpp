/*
 * Chains animations through promises. The running item stays at the front of the queue until its
 * function's promise resolves; it is then removed and its own promise resolves, which starts the
 * item queued behind it. Continuations hold the shared state weakly, so pending ones do not keep a
 * discarded queue alive.
 */
#include "game/framework/ui/AnimationQueue.h"

#include <utility>

AnimationQueue::AnimationQueue() : state_(std::make_shared<State>()) {}

eng::Promise<void> AnimationQueue::Queue(std::function<eng::Promise<void>()> func)
{
    // Read before the push, while the back of the queue is still the predecessor.
    eng::Promise<void> previous = state_->queue.empty() ? eng::Promise<void>() : state_->queue.back().promise;
    AnimationQueueItem item{std::move(func), eng::Promise<void>()};
    eng::Promise<void> own = item.promise;
    state_->queue.push_back(std::move(item));
    if (state_->queue.size() == 1) {
        Dequeue(state_);
    } else {
        std::weak_ptr<State> weak = state_;
        previous.Then([weak] {
            if (auto state = weak.lock()) {
                Dequeue(state);
            }
        });
    }
    return own;
}

void AnimationQueue::Dequeue(const std::shared_ptr<State>& state)
{
    if (state->queue.empty()) {
        return;
    }
    const AnimationQueueItem& first = state->queue.front();
    eng::Promise<void> own = first.promise;
    // An empty function counts as an animation that has already finished.
    eng::Promise<void> finished = first.func ? first.func() : eng::Promise<void>::Resolved();
    std::weak_ptr<State> weak = state;
    finished.Then([weak, own] {
        if (auto live = weak.lock(); live && !live->queue.empty() && live->queue.front().promise == own) {
            live->queue.pop_front();
        }
        // Resolved after the removal, because the next item's continuation starts whatever is at
        // the front. It resolves even when the queue is gone, so those waiting on this item are
        // still released.
        own.Resolve();
    });
}

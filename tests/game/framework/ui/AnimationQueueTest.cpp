/*
 * Checks that queued animations run strictly one after another, each represented by a promise that
 * resolves when it ends. Queue takes a function that starts the animation and returns its end, and
 * hands back a promise for that entry. The tests resolve those ends by hand or at once, so no
 * engine or clock is needed.
 */
#include "game/framework/ui/AnimationQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui_test {

TEST(AnimationQueueTest, EachAnimationStartsWhenTheOneBeforeHasFinishedAndAStuckOneHoldsTheRest)
{
    AnimationQueue queue;
    std::vector<std::string> started;
    eng::Promise<void> firstEnd;
    eng::Promise<void> secondEnd;  // never resolved
    eng::Promise<void> first = queue.Queue([&] {
        started.push_back("first");
        return firstEnd;
    });
    eng::Promise<void> second = queue.Queue([&] {
        started.push_back("second");
        return secondEnd;
    });
    eng::Promise<void> third = queue.Queue([&] {
        started.push_back("third");
        return eng::Promise<void>::Resolved();
    });
    // Only the first function has been called; the other two wait, although they were queued
    // already.
    EXPECT_EQ(started, (std::vector<std::string>{"first"}));

    firstEnd.Resolve();
    EXPECT_TRUE(first.IsResolved());
    EXPECT_EQ(started, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(second.IsPending());
    EXPECT_TRUE(third.IsPending());
    // The running second animation still counts, together with the waiting third.
    EXPECT_EQ(queue.Count(), 2u);
}

// Each entry finishes inside its own Queue call, so the queue is empty again before the next is
// added and nothing is left behind to block it.
TEST(AnimationQueueTest, AnAnimationThatEndsAtOnceLetsTheNextStartAtOnce)
{
    AnimationQueue queue;
    int runs = 0;
    for (int i = 0; i < 3; ++i) {
        queue.Queue([&] {
            ++runs;
            return eng::Promise<void>::Resolved();
        });
    }
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(queue.Count(), 0u);
}

}  // namespace ui_test

/*
 * Checks that listeners can be added, removed and called again while a signal is emitting, and
 * that handles still behave once what they refer to is gone. The signal tests record calls inside
 * the listeners and compare the record after emission. The reference test looks at a component
 * right after Destroy and again a frame later.
 */
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Engine.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

TEST(SignalTest, ListenersMayDisconnectThemselvesAndOthersDuringEmission)
{
    Signal<void(int)> signal;
    std::vector<std::string> heard;
    // Declared ahead of the first listener, which captures it by reference and disconnects it
    // before its turn comes.
    Connection second;
    Connection first = signal.Connect([&](int) {
        heard.push_back("first");
        first.Disconnect();
        second.Disconnect();
    });
    second = signal.Connect([&](int) { heard.push_back("second"); });
    ScopedConnection third = signal.Connect([&](int) { heard.push_back("third"); });
    signal.Emit(1);
    signal.Emit(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "third"}));
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

TEST(SignalTest, AListenerConnectedDuringEmissionIsFirstCalledByTheNext)
{
    Signal<void()> signal;
    int late = 0;
    std::vector<ScopedConnection> connections;
    connections.emplace_back(signal.Connect([&] {
        // Without this check the second emission would connect yet another listener.
        if (connections.size() == 1) {
            connections.emplace_back(signal.Connect([&] { ++late; }));
        }
    }));
    signal.Emit();
    EXPECT_EQ(late, 0);
    signal.Emit();
    EXPECT_EQ(late, 1);
}

TEST(SignalTest, ReentrantEmissionAndClearingInsideAListenerAreSafe)
{
    Signal<void(int)> signal;
    std::vector<int> heard;
    ScopedConnection a = signal.Connect([&](int depth) {
        heard.push_back(depth);
        if (depth < 2) {
            signal.Emit(depth + 1);
        } else {
            // Runs at depth 2, while the emissions for depths 0 and 1 are still under way. The
            // later Emit finds nobody, so the record stays at three entries.
            signal.DisconnectAll();
        }
    });
    signal.Emit(0);
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2}));
    signal.Emit(0);
    EXPECT_EQ(heard.size(), 3u);
}

TEST(SignalTest, ScopedConnectionDisconnectsWhenGoneAndOutlivingTheSignalIsHarmless)
{
    int calls = 0;
    // Declared outside the block so that the signal is destroyed first; Reset must then do
    // nothing.
    ScopedConnection outlives;
    {
        Signal<void()> signal;
        {
            ScopedConnection scoped = signal.Connect([&] { ++calls; });
            signal.Emit();
        }
        signal.Emit();
        outlives = signal.Connect([&] { ++calls; });
    }
    EXPECT_EQ(calls, 1);
    outlives.Reset();
}

class RefTest : public test::SceneFixture {};

TEST_F(RefTest, ReadsAsEmptyAfterDestroyAndComparesByIdentity)
{
    struct Thing : Component {};
    Thing& thing = Create("Thing").AddComponent<Thing>();
    Ref<Thing> a(&thing);
    Ref<Component> base = a;
    Ref<Thing> copy = a;
    EXPECT_TRUE(a);
    engine.Destroy(thing.GetGameObject());
    EXPECT_FALSE(a);
    EXPECT_FALSE(base);
    EXPECT_TRUE(a.IsStale());
    EXPECT_EQ(a, copy) << "a list can still erase the stale entry";
    RunFrames(1);  // memory freed
    // The reference must answer null without reading the freed component.
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_FALSE(Ref<Thing>{});
}

}  // namespace
}  // namespace eng

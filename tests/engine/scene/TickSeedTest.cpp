#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Seeds taken "from the clock" follow the wall clock in a normal run, and the run's own time in a seeded run: two
// seeded runs draw alike whatever the hour, and the seed still moves on every millisecond.
TEST(TickSeedTest, ASeededRunTicksWithItsOwnTimeAndNotTheWallClock)
{
    auto clock = std::make_shared<eng::FakeWallClock>();
    eng::Engine plain;
    plain.SetWallClock(clock);
    EXPECT_EQ(plain.TickSeed(), clock->TickSeed());

    auto seededAt = [](std::chrono::hours hour) {
        eng::Engine engine;
        auto later = std::make_shared<eng::FakeWallClock>();
        later->Advance(hour);
        engine.SetWallClock(later);
        engine.SeedTicks(7);
        const int atStart = engine.TickSeed();
        engine.RunFrames(3);
        return std::pair(atStart, engine.TickSeed());
    };
    const auto [early, earlyLater] = seededAt(1h);
    const auto [late, lateLater] = seededAt(13h);
    EXPECT_EQ(early, late);
    EXPECT_EQ(earlyLater, lateLater);
    EXPECT_NE(early, earlyLater);
    EXPECT_GE(earlyLater, 0);
}

}  // namespace

/*
 * Checks random picks from a list of enum values, with the lowest few left out, and the listing of
 * the flags inside a combined value. The picks depend on the clock passed in, and the fake clock
 * moves only through Advance, so the results are repeatable.
 */
#include "game/framework/util/EnumExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <set>

namespace {

using namespace std::chrono_literals;

enum class Service { None = 0, Massage = 1, Sauna = 2, SkinCare = 3 };
// Deliberately out of order: the skipped values are the lowest, not the first listed.
constexpr std::array kServices = {Service::Sauna, Service::None, Service::SkinCare, Service::Massage};

TEST(EnumExtensionsTest, RandomValueSkipsTheLowestValuesAndReachesAllOthers)
{
    eng::FakeWallClock clock;
    std::set<Service> seen;
    for (int i = 0; i < 300; ++i) {
        seen.insert(EnumExtensions::GetRandomEnumValue<Service>(kServices, 1, clock));
        // Without this step, each pick would return the same value and the set would hold just
        // one.
        clock.Advance(1ms);
    }
    EXPECT_EQ(seen, (std::set<Service>{Service::Massage, Service::Sauna, Service::SkinCare}));
}

TEST(EnumExtensionsTest, RandomValueRepeatsWithinOneClockTick)
{
    eng::FakeWallClock clock;
    for (int i = 0; i < 20; ++i) {
        const Service first = EnumExtensions::GetRandomEnumValue<Service>(kServices, 1, clock);
        EXPECT_EQ(EnumExtensions::GetRandomEnumValue<Service>(kServices, 1, clock), first);
        clock.Advance(1ms);
    }
}

TEST(EnumExtensionsTest, SkippingEveryValueIsAProgrammingError)
{
    eng::FakeWallClock clock;
    // Skipping all four values leaves nothing to pick from, and a negative count is refused as
    // well. Skipping three leaves just the highest value, whatever the clock says.
    EXPECT_THROW(EnumExtensions::GetRandomEnumValue<Service>(kServices, 4, clock), eng::ProgrammingError);
    EXPECT_THROW(EnumExtensions::GetRandomEnumValue<Service>(kServices, -1, clock), eng::ProgrammingError);
    EXPECT_EQ(EnumExtensions::GetRandomEnumValue<Service>(kServices, 3, clock), Service::SkinCare);
}

enum class Layer : unsigned { Nothing = 0, Ground = 4, Water = 1, Both = 5, Air = 2 };
constexpr std::array kLayers = {Layer::Nothing, Layer::Ground, Layer::Water, Layer::Both, Layer::Air};

TEST(EnumExtensionsTest, FlagsAreListedInAscendingOrderWithTheZeroValue)
{
    // Both is 5, made of the bits 4 and 1. Air, with bit 2, is left out, and the result follows
    // the numeric order 0, 1, 4, 5 and not the order of the list.
    EXPECT_EQ(EnumExtensions::GetFlags<Layer>(Layer::Both, kLayers),
              (std::vector<Layer>{Layer::Nothing, Layer::Water, Layer::Ground, Layer::Both}));
}

}  // namespace

// An idle-earnings station over restarts of the game: what the time it was closed brings, the wall-clock rules, the
// speed-up offer's limits and the capacity upgrades at their last level.
#include "game/services/idle_earnings/IdleEarningsTime.h"
#include "tests/game/services/idle_earnings/IdleStationFixture.h"

#include <gtest/gtest.h>

namespace idle_earnings_test {
namespace {

// Plays a station through Open(), which brings it up from the stored settings, and Restart(),
// which closes it and brings it up again with the wall clock moved by the given span, backwards
// for a negative one. The settings outlive the station, so tests prepare a state by writing keys
// before Open() and read the result from the same keys. Unless a test changes them, a trip takes
// 60 s and brings 10 wood, and the box holds 25.
class IdleEarningsPresenterTest : public IdleStationFixture {
protected:
    /// Presses the speed-up and lets the SDK grant (or refuse) the video; true when a video was asked for.
    bool WatchSpeedUp(bool watched = true)
    {
        const std::size_t asked = sdk->videoLocations.size();
        speedUp->OnClick();
        if (sdk->videoLocations.size() == asked) {
            return false;
        }
        sdk->FinishVideo(watched);
        return true;
    }
    bool Limited() { return presenter->RewardedVideoService()->IsLimitedByCooldownOrDailyAmount(ie::IdleEarningRewardedVideoType::TruckSpeed); }
};

TEST_F(IdleEarningsPresenterTest, TheTimeClosedBringsWholeTripsUpToWhatTheBoxHolds)
{
    config.truckTravelTime = 300;  // five minutes a trip, ten wood a trip
    struct Row {
        std::chrono::seconds closed;
        int boxLevel;  ///< room 25, or 400 at level 1
        long long trips;
        int amount;
        bool truckLeavesAgain;  ///< only while the box has room
    };
    // Trips are the time closed divided by 300 s: 10 min gives 2, 3 h gives 36, 72 h gives 864.
    // The amount is trips times 10, cut to the room: 36 trips make 360, which a box of 25 cuts to
    // 25 and one of 400 takes whole. The trip count itself is not cut.
    const Row rows[] = {
        {10min, 0, 2, 20, true},
        {3h, 0, 36, 25, false},
        {72h, 0, 864, 25, false},
        {3h, 1, 36, 360, true},
        {72h, 1, 864, 400, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.closed.count() << " s closed, box level " << row.boxLevel);
        // The rows share one settings store, so the amount left by the row before has to be reset
        // before Open() reads it.
        settings->SetInt("IdleEarningsBoxLevel_wood", row.boxLevel);
        settings->SetInt("IdleEarningsResourceAmount_wood", 0);
        Open();
        ASSERT_TRUE(Truck().IsOffScreen()) << "bought now: the truck leaves at once";

        Restart(row.closed);
        EXPECT_EQ(presenter->OfflineTrips(), row.trips);
        EXPECT_EQ(BoxAmount(), row.amount);
        EXPECT_EQ(Truck().IsOffScreen(), row.truckLeavesAgain);
        engine.Destroy(station->GetGameObject());
        RunFrames(1);
    }
}

TEST_F(IdleEarningsPresenterTest, AGameClosedBetweenTheTrucksArrivalAndItsNextDepartureDeliversThatTripOnce)
{
    config.truckDelayToMoveAfterNonFullBox = 30.0f;  // a long wait at the station after unloading
    Open();
    RunUntilUnloaded();
    ASSERT_EQ(BoxAmount(), 10);
    ASSERT_EQ(settings->GetString("IdleEarningsTruckOfTime_wood"), "") << "arrived, and not yet left again";

    Restart(200s);  // the old departure lies 200 s back: three trips' time, all but the first never made
    EXPECT_EQ(presenter->OfflineTrips(), 0);
    EXPECT_EQ(BoxAmount(), 10) << "the trip unloaded before the close is not delivered again";
    EXPECT_TRUE(Truck().IsOffScreen()) << "the truck goes on with its next trip";

    Restart(30s);  // closed while that trip runs: it comes back during play, once
    RunUntilUnloaded();
    EXPECT_EQ(BoxAmount(), 20);
}

TEST_F(IdleEarningsPresenterTest, AClockSetBackGivesNothingAndSetForwardIsHeldByTheBox)
{
    Open();  // the truck leaves now
    // The stored departure now lies a day in the future. The wait is held to one trip, as it would
    // otherwise be a day and a minute.
    Restart(-24h);
    EXPECT_EQ(BoxAmount(), 0) << "a day back: nothing";
    EXPECT_TRUE(Truck().IsOffScreen());
    EXPECT_LE(Truck().RemainingTime(), config.truckTravelTime) << "never more than one whole trip to wait";

    // The two moves add up to a day after the departure, 1440 trips of 60 s, of which the box
    // takes 25 wood.
    Restart(48h);  // a day past the departure
    EXPECT_EQ(BoxAmount(), 25) << "a day of trips, held to the box's room";
    EXPECT_FALSE(Truck().IsOffScreen());
    EXPECT_EQ(settings->GetString("IdleEarningsTruckOfTime_wood"), "") << "delivered: nothing left to count again";

    Restart(-24h);
    Restart(24h);
    EXPECT_EQ(BoxAmount(), 25) << "back and forth again brings nothing more";
}

TEST_F(IdleEarningsPresenterTest, StoredTimesAreUtcInOneFormWhateverTheDevicesZone)
{
    clock->SetUtcOffset(std::chrono::minutes(-300));
    // The clock is set in UTC; with the offset of -300 minutes the device shows 09:07:09, and the
    // stored text must still say 14:07:09.
    clock->Set(std::chrono::sys_days(std::chrono::year(2024) / 3 / 5) + 14h + 7min + 9s);
    Open();
    EXPECT_EQ(settings->GetString("IdleEarningsTruckOfTime_wood"), "2024-03-05T14:07:09.000+00:00");
    clock->SetUtcOffset(std::chrono::minutes(120));  // travelling: the same instant, another zone
    Restart(0s);
    EXPECT_TRUE(Truck().IsOffScreen());
    EXPECT_NEAR(Truck().RemainingTime(), 60.0, 0.5) << "the zone moved nothing";
}

TEST_F(IdleEarningsPresenterTest, TheSpeedUpKeepsItsCooldownAndDailyLimitAcrossRestartsAndClockChanges)
{
    // The restarts below reach about 87700 s after the departure at their furthest, so a trip of
    // 100000 s keeps the truck away, which the speed-up needs.
    config.truckTravelTime = 100000;  // the truck stays on its trip through these restarts
    Open();
    ASSERT_TRUE(Truck().IsOffScreen());
    ASSERT_TRUE(WatchSpeedUp());
    EXPECT_TRUE(Truck().IsBoosted());
    EXPECT_EQ(settings->GetInt("IdleEarnings_RV_wood_TruckSpeed_UsageAmount"), 1);

    // Each round covers 301 s since the last use: at 100 s cooldown and boost both still run, at
    // 301 s both are over and the next use is granted.
    for (int used = 2; used <= 3; ++used) {
        Restart(100s);
        EXPECT_TRUE(Limited()) << "within the cooldown, after a restart too";
        EXPECT_TRUE(Truck().IsBoosted()) << "a boost of 180 s resumes 100 s in";
        Restart(201s);
        EXPECT_FALSE(Limited());
        ASSERT_TRUE(Truck().IsOffScreen());
        ASSERT_TRUE(WatchSpeedUp()) << "use " << used;
    }
    // 400 s is past the cooldown, so the limit seen here comes from the count of three.
    Restart(400s);
    EXPECT_TRUE(Limited()) << "three a day";

    Restart(-24h);
    EXPECT_TRUE(Limited()) << "a clock set back lifts nothing";
    Restart(48h);  // a day after the last use
    EXPECT_FALSE(Limited()) << "a new day";
    EXPECT_EQ(settings->GetInt("IdleEarnings_RV_wood_TruckSpeed_UsageAmount"), 0);
    ASSERT_TRUE(WatchSpeedUp());

    Restart(-2h);
    EXPECT_TRUE(Limited());
    // Net 301 s after the use: the cooldown is over, and the count stays at 1 because going back
    // and forth within the day must not start a new one.
    Restart(2h + 301s);
    EXPECT_FALSE(Limited()) << "past the cooldown";
    EXPECT_EQ(settings->GetInt("IdleEarnings_RV_wood_TruckSpeed_UsageAmount"), 1) << "the same day, not a fresh one";
}

TEST_F(IdleEarningsPresenterTest, ADayCountAlreadyRestartedIsNotRestartedAgainByMovingTheClockBack)
{
    config.truckTravelTime = 100000;
    Open();
    for (int use = 0; use < 3; ++use) {
        ASSERT_TRUE(WatchSpeedUp());
        Restart(301s);
    }
    ASSERT_TRUE(Limited());
    Restart(24h);
    ASSERT_FALSE(Limited()) << "a day later the count starts again";
    // The clock stands 1 h 301 s after the third use, well past the cooldown, so it is the old
    // count of three that limits.
    Restart(-23h);  // back to where the three were used
    EXPECT_TRUE(Limited()) << "before the moment the count started again: the old day's count stands";
}

TEST_F(IdleEarningsPresenterTest, TheSpeedUpIsRefusedForATruckAtTheStation)
{
    settings->SetInt("IdleEarningsIsUnlocked_wood", 1);
    settings->SetInt("IdleEarningsResourceAmount_wood", 25);  // a full box: the truck stays
    Open();
    ASSERT_FALSE(Truck().IsOffScreen());
    EXPECT_FALSE(WatchSpeedUp()) << "no video is spent on a truck that is not travelling";
    EXPECT_FALSE(speedUp->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Truck().IsBoosted());
    EXPECT_EQ(settings->GetString("IdleEarnings_RV_wood_TruckSpeed_Time"), "");
}

TEST_F(IdleEarningsPresenterTest, ABoostThatEndsAfterTheTruckCameBackDoesNotOfferItAgain)
{
    // Longer than the boosted trip of about 30 s, so the truck is back while the boost still runs.
    config.truckRvDuration = 90;
    Open();
    ASSERT_TRUE(WatchSpeedUp());
    // Must be written before the truck unloads: 15 plus its 10 is exactly the box's 25.
    settings->SetInt("IdleEarningsResourceAmount_wood", 15);  // this trip's ten fill it
    RunUntilUnloaded();  // boosted: back in about half the trip
    ASSERT_TRUE(Box().IsFull());
    ASSERT_FALSE(Truck().IsOffScreen());
    ASSERT_TRUE(Truck().IsBoosted());
    AdvanceRealTime(91.0);
    EXPECT_FALSE(Truck().IsBoosted());
    EXPECT_FALSE(speedUp->GetGameObject().ActiveSelf()) << "the truck waits at the station with a full box";
}

TEST_F(IdleEarningsPresenterTest, TheCapacityUpgradesStopAtTheLastLevelOfTheirOwnLists)
{
    Open();
    auto* truckView = presenter->upgradeViews[0].Get();
    auto* boxView = presenter->upgradeViews[1].Get();
    // Three level-ups from level 0 reach the last of four truck entries. The box has its own,
    // shorter list, so neither may be checked against the other's length.
    for (int level = 1; level <= 3; ++level) {
        ASSERT_TRUE(truckView->CanUpgrade());
        truckView->LevelUp();
        EXPECT_EQ(Truck().TruckLevel(), level);
    }
    EXPECT_EQ(Truck().Capacity(), 25) << "the list's last entry";
    EXPECT_FALSE(truckView->CanUpgrade());
    EXPECT_FALSE(truckView->GetGameObject().ActiveSelf()) << "hidden at the last level";
    truckView->LevelUp();
    EXPECT_EQ(truckUpgrade->Level(), 3) << "a refused level-up changes nothing";
    EXPECT_EQ(settings->GetInt("IdleEarningsTruckLevel_wood"), 3);

    boxView->LevelUp();
    EXPECT_EQ(Box().Capacity(), 400);
    EXPECT_FALSE(boxView->CanUpgrade()) << "two entries: one level up";

    // Level 9 has no entry; the capacity falls back to the last one, 25, and the view stays hidden
    // as at a regular last level.
    settings->SetInt("IdleEarningsTruckLevel_wood", 9);  // a stored level past the list
    Restart(0s);
    EXPECT_EQ(Truck().Capacity(), 25);
    EXPECT_FALSE(presenter->upgradeViews[0]->GetGameObject().ActiveSelf()) << "hidden again after the restart";
}

TEST_F(IdleEarningsPresenterTest, AnUnreadableStoredTimeCountsAsAUseNowAndNeverAsNone)
{
    // Neither text is in the stored form. An unreadable use time is taken as a use just made, so
    // damage to it cannot lift the cooldown, and a readable time replaces it.
    settings->SetString("IdleEarnings_RV_wood_TruckSpeed_Time", "05/03/2024 14:07");
    settings->SetString("IdleEarningsTruckOfTime_wood", "garbage");
    ExpectErrors();
    Open();
    EXPECT_TRUE(Limited()) << "the cooldown runs from now";
    EXPECT_NE(ie::IdleEarningsTime::Parse(settings->GetString("IdleEarnings_RV_wood_TruckSpeed_Time")), std::nullopt);
    EXPECT_TRUE(Truck().IsOffScreen()) << "the truck, taken to be at the station, left on its next trip";
}

TEST_F(IdleEarningsPresenterTest, AStationWhoseStoredStateWasLostIsRestoredWithoutASecondFirstWake)
{
    Open();
    // The level is kept in the save as well as in the settings key deleted below, so level 2 can
    // be restored from there.
    truckUpgrade->LevelUp(2);
    for (const char* key : {"IdleEarningsIsUnlocked_wood", "IdleEarningsTruckLevel_wood"}) {
        settings->DeleteKey(key);
    }
    sdk->events.clear();
    engine.Destroy(station->GetGameObject());
    RunFrames(1);
    settings->SetInt("IdleEarningsIsUnlocked_wood", 0);  // read as missing below; kept for the fixture's "loaded as bought"
    Open();
    for (const auto& event : sdk->events) {
        EXPECT_NE(event.name, "itemUnlocked");
    }
    EXPECT_EQ(settings->GetInt("IdleEarningsIsUnlocked_wood"), 1);
    EXPECT_EQ(Truck().TruckLevel(), 2) << "the level the save kept";
}

}  // namespace
}  // namespace idle_earnings_test

/*
 * Checks that haptic requests are thinned out to one per beat and that the on/off setting is
 * stored and applied. A request waits in the manager until a beat, when the latest one goes to the
 * recording device, whose list the tests read. The Manager helper registers the settings store
 * before it runs Init, since Init reads the stored value; one test leaves the store out on
 * purpose. Time advances only through frames, mostly by way of RunToNextBeat.
 */
#include "game/framework/audio/HapticsManager.h"

#include "engine/data/JsonReader.h"
#include "engine/device/RecordingHaptics.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace haptics_manager_test {

using Kind = eng::HapticKind;
using Type = HapticsManager::Type;

class HapticsManagerTest : public eng::test::SceneFixture {
protected:
    // Installed before any test body asks for the manager, so what it plays ends up in the list
    // the tests read.
    HapticsManagerTest() { eng::SetHapticsDevice(engine, device); }

    /// The manager as the game manager's start leaves it: created on demand, the stored setting applied.
    HapticsManager& Manager(std::optional<int> stored = std::nullopt)
    {
        if (stored) {
            settings->SetInt(HapticsManager::kSettingKey, *stored);
        }
        engine.SetService(settings);
        HapticsManager* manager = HapticsManager::Instance();
        EXPECT_NE(manager, nullptr);
        manager->Init();
        return *manager;
    }
    /// Runs frames until the next beat has played (or half a second has gone by).
    void RunToNextBeat(HapticsManager& manager)
    {
        // The loop takes a full Interval as the sign that a beat has just played. It is still full
        // right after the previous beat, so without this frame a second call would return at once.
        // The small margin absorbs float rounding.
        RunFrames(1);
        for (int i = 0; i < 30 && manager.Interval() < HapticsManager::delay - 1e-6f; ++i) {
            RunFrames(1);
        }
    }
    const std::vector<Kind>& Played() const { return device->Played(); }

    std::shared_ptr<eng::RecordingHaptics> device = std::make_shared<eng::RecordingHaptics>();
    // The settings file lives in memory, so nothing is left behind for the next test.
    std::shared_ptr<eng::SettingsStore> settings =
        std::make_shared<eng::SettingsStore>("settings.json", std::make_shared<eng::MemoryFileSystem>());
};

TEST_F(HapticsManagerTest, TheFirstFramePlaysAtOnceAndThenOnlyTheLastRequestOfEachBeat)
{
    HapticsManager& manager = Manager();
    manager.Heavy();
    manager.Light();
    RunFrames(1);
    // Heavy was replaced by Light before the frame ran, and no waiting was needed for the first
    // beat.
    EXPECT_EQ(Played(), (std::vector<Kind>{Kind::Light}));

    manager.Heavy();
    manager.Success();
    RunFrames(4);  // within the beat: nothing yet
    EXPECT_EQ(Played().size(), 1u);
    // Replaces both waiting requests, so the beat plays one Light and neither Heavy nor Success.
    manager.Feedback();  // the default kind, Light
    RunToNextBeat(manager);
    EXPECT_EQ(Played(), (std::vector<Kind>{Kind::Light, Kind::Light}));

    // Nothing pending: the beat only restarts its interval, and a late request waits for the next one.
    RunToNextBeat(manager);
    manager.Selection();
    RunToNextBeat(manager);
    EXPECT_EQ(Played(), (std::vector<Kind>{Kind::Light, Kind::Light, Kind::Selection}));
}

TEST_F(HapticsManagerTest, EachRequestMapsToItsOwnFeedback)
{
    HapticsManager& manager = Manager();
    const std::vector<std::pair<Type, Kind>> table = {
        {Type::Warning, Kind::Warning}, {Type::Failure, Kind::Failure}, {Type::Success, Kind::Success},
        {Type::Light, Kind::Light},     {Type::Medium, Kind::Medium},   {Type::Heavy, Kind::Heavy},
        {Type::Default, Kind::Default}, {Type::Vibrate, Kind::Vibrate}, {Type::Selection, Kind::Selection},
    };
    for (const auto& [type, kind] : table) {
        // Emptied for each row, so the comparison sees what this request alone played.
        device->Clear();
        manager.Feedback(type);
        RunToNextBeat(manager);
        EXPECT_EQ(Played(), (std::vector<Kind>{kind})) << static_cast<int>(type);
    }
    // The value 10 names no kind, and the request itself throws rather than the beat that would
    // play it.
    EXPECT_THROW(manager.Feedback(static_cast<Type>(10)), eng::ProgrammingError);

    // The parameterless request plays the authored default kind.
    ASSERT_TRUE(
        eng::data::ReadJson(nlohmann::json::parse(R"({"defaultType": "Heavy"})"), manager, "scene.json").Empty());
    device->Clear();
    manager.Feedback();
    RunToNextBeat(manager);
    EXPECT_EQ(Played(), (std::vector<Kind>{Kind::Heavy}));
}

TEST_F(HapticsManagerTest, RequestsWaitWhileGameTimeIsFrozen)
{
    HapticsManager& manager = Manager();
    // Uses up the beat that plays at once; otherwise the request below would not have to wait for
    // an interval.
    RunFrames(1);  // the first beat
    {
        // The hold lasts until the closing brace, after which game time runs again.
        eng::FreezeHold frozen = engine.GetTime().Freeze();
        manager.Light();
        // About a second of frames, longer than the half second RunToNextBeat allows for a beat,
        // so an unfrozen interval would have run out.
        RunFrames(60);
        EXPECT_TRUE(Played().empty());
    }
    // The request was kept through the freeze and plays once time moves on.
    RunToNextBeat(manager);
    EXPECT_EQ(Played(), (std::vector<Kind>{Kind::Light}));
}

TEST_F(HapticsManagerTest, WhileOffRequestsAreTakenAndNeverReplayed)
{
    HapticsManager& manager = Manager();
    manager.Toggle(false, true);
    manager.Heavy();
    RunToNextBeat(manager);
    // The beat consumed the request although nothing was played, which is why turning haptics on
    // again has nothing to replay.
    EXPECT_EQ(manager.PendingType(), Type::None);
    EXPECT_TRUE(Played().empty());

    manager.Toggle();
    EXPECT_TRUE(manager.Active());
    // Two beats, so that a request held back by one would show up as well.
    RunToNextBeat(manager);
    RunToNextBeat(manager);
    EXPECT_TRUE(Played().empty());
}

TEST_F(HapticsManagerTest, InitAppliesTheStoredSetting)
{
    struct Row {
        std::optional<int> stored;
        bool active;
        int storedAfter;
    };
    // With nothing stored haptics are on and 1 is written. Of the stored values just 1 means on; 2
    // and -1 count as off and are rewritten as 0.
    const std::vector<Row> rows = {{std::nullopt, true, 1}, {1, true, 1}, {0, false, 0}, {2, false, 0}, {-1, false, 0}};
    for (const Row& row : rows) {
        settings->DeleteKey(HapticsManager::kSettingKey);
        // Starts the device in the opposite state, so the check below passes only if Init really
        // sets it.
        device->SetActive(!row.active);
        HapticsManager& manager = Manager(row.stored);
        // Stands for an empty row in failure messages. The same number as default further down
        // tells a missing key from a stored 0.
        const int label = row.stored.value_or(-99);
        EXPECT_EQ(manager.Active(), row.active) << label;
        EXPECT_EQ(device->Active(), row.active) << label;
        EXPECT_EQ(settings->GetInt(HapticsManager::kSettingKey, -99), row.storedAfter) << label;
    }
}

TEST_F(HapticsManagerTest, EveryToggleStoresTheSettingAndRaisesOnToggleWhateverNotifySays)
{
    HapticsManager& manager = Manager();
    int raised = 0;
    eng::ScopedConnection connection = manager.OnToggle().Connect([&](HapticsManager& sender) {
        EXPECT_EQ(&sender, &manager);
        ++raised;
    });

    manager.Toggle(false, false);
    EXPECT_EQ(settings->GetInt(HapticsManager::kSettingKey), 0);
    manager.Toggle(true, true);
    EXPECT_EQ(settings->GetInt(HapticsManager::kSettingKey), 1);
    // Haptics are on already, so this shows the event reports calls rather than changes.
    manager.SetActive(true);  // no change, still raised
    manager.Toggle();
    EXPECT_FALSE(manager.Active());
    // Three calls to Toggle and one to SetActive, including the one with notify off.
    EXPECT_EQ(raised, 4);
}

TEST_F(HapticsManagerTest, WithoutASettingsStoreHapticsStayOnAndSaySoOnce)
{
    // Skips the Manager helper, so no settings store is registered when Init runs.
    HapticsManager* manager = HapticsManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->Init();
    manager->Toggle(false, false);
    // The switch still works for this session, even with nowhere to store it.
    EXPECT_FALSE(manager->Active());
    int warnings = 0;
    for (const auto& line : logs->Lines()) {
        warnings += line.text.starts_with("[HapticsManager] No settings store") ? 1 : 0;
    }
    // Init and Toggle both ran without a store, but the warning is not repeated.
    EXPECT_EQ(warnings, 1);
}

}  // namespace haptics_manager_test

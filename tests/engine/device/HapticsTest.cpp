/*
 * Checks that feedback reaches a haptics device only while its active flag is on, and that each
 * engine has its own device, which logs until SetHapticsDevice replaces it.
 */
#include "engine/device/Haptics.h"

#include "engine/core/Log.h"
#include "engine/device/LoggingHaptics.h"
#include "engine/device/RecordingHaptics.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace eng {
namespace {

TEST(HapticsTest, FeedbackReachesTheMotorOnlyWhileTheFlagIsOn)
{
    RecordingHaptics haptics;
    EXPECT_TRUE(haptics.Active());
    haptics.Light();
    haptics.SetActive(false);
    haptics.Heavy();
    haptics.Play(HapticKind::Warning);
    haptics.SetActive(true);
    haptics.Selection();
    // Heavy and Warning came while the flag was off and are dropped, not kept back until it is on
    // again.
    EXPECT_EQ(haptics.Played(), (std::vector<HapticKind>{HapticKind::Light, HapticKind::Selection}));
}

TEST(HapticsTest, AnEngineLogsFeedbackUntilAnotherDeviceIsInstalled)
{
    auto logs = std::make_shared<log::MemorySink>();
    log::ScopedSink sink(logs);
    Engine engine;
    // The pointer form of dynamic_cast gives null for another device type, so the test fails
    // instead of throwing.
    ASSERT_NE(dynamic_cast<LoggingHaptics*>(&HapticsDevice(engine)), nullptr);
    HapticsDevice(engine).Vibrate();
    EXPECT_TRUE(logs->Contains("[Haptics] vibrate"));
    EXPECT_EQ(logs->Count(log::Level::Debug), 1);

    auto recording = std::make_shared<RecordingHaptics>();
    SetHapticsDevice(engine, recording);
    HapticsDevice(engine).Medium();
    EXPECT_EQ(recording->Played(), (std::vector<HapticKind>{HapticKind::Medium}));
    // The count stays at one because the replaced logging device no longer gets the calls.
    EXPECT_EQ(logs->Count(log::Level::Debug), 1);

    Engine other;  // every engine has its own device and flag
    EXPECT_NE(&HapticsDevice(other), recording.get());
}

}  // namespace
}  // namespace eng

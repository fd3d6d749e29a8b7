/*
 * Gathers vibration requests into one pending slot and plays it on a timed beat. Feedback
 * overwrites the slot, OnUpdate counts the interval down, plays the slot and empties it. Toggle
 * and Init handle the on/off setting, which goes to the settings store and to the device's flag.
 */
#include "game/framework/audio/HapticsManager.h"

#include "engine/core/Expects.h"
#include "engine/core/Log.h"
#include "engine/device/Haptics.h"
#include "engine/scene/Engine.h"
#include "engine/store/SettingsStore.h"

namespace {

void PlayOnDevice(eng::Haptics& device, HapticsManager::Type type)
{
    switch (type) {
        case HapticsManager::Type::None:
            return;
        case HapticsManager::Type::Warning:
            return device.Warning();
        case HapticsManager::Type::Failure:
            return device.Failure();
        case HapticsManager::Type::Success:
            return device.Success();
        case HapticsManager::Type::Light:
            return device.Light();
        case HapticsManager::Type::Medium:
            return device.Medium();
        case HapticsManager::Type::Heavy:
            return device.Heavy();
        case HapticsManager::Type::Default:
            return device.Default();
        case HapticsManager::Type::Vibrate:
            return device.Vibrate();
        case HapticsManager::Type::Selection:
            return device.Selection();
    }
}

}  // namespace

void HapticsManager::Feedback(Type type)
{
    // Guards against a number cast to Type from outside the enum; Selection is the highest value,
    // so new types must go before it or move this bound.
    eng::Expects(type <= Type::Selection, "HapticsManager::Feedback: not a haptics type");
    type_ = type;
}

bool HapticsManager::Active() const
{
    return eng::HapticsDevice(GetEngine()).Active();
}

void HapticsManager::Toggle(bool active, bool /*notify*/)
{
    if (eng::SettingsStore* settings = Settings()) {
        settings->SetInt(kSettingKey, active ? 1 : 0);
    }
    eng::HapticsDevice(GetEngine()).SetActive(active);
    // Raised last, so a listener that asks Active() sees the flag already set.
    onToggle_.Emit(*this);
}

void HapticsManager::Init()
{
    eng::SettingsStore* settings = Settings();
    const int stored = settings != nullptr ? settings->GetInt(kSettingKey, 1) : 1;
    // Goes through Toggle, so listeners already connected are told at start-up too.
    Toggle(stored == 1, false);
}

void HapticsManager::OnUpdate()
{
    if (interval_ > 0.0f) {
        interval_ -= GetEngine().GetTime().DeltaTime();
    }
    if (interval_ > 0.0f) {
        return;
    }
    const Type taken = type_;
    // Set afresh rather than added to, so beats never bunch up after a slow frame. With frames of
    // 0.016 s, six leave 0.004 s and the seventh plays.
    interval_ = delay;
    PlayOnDevice(eng::HapticsDevice(GetEngine()), taken);
    type_ = Type::None;
}

eng::SettingsStore* HapticsManager::Settings()
{
    eng::SettingsStore* settings = GetEngine().FindService<eng::SettingsStore>();
    if (settings == nullptr && !missingStoreReported_) {
        missingStoreReported_ = true;
        eng::log::Warn("[HapticsManager] No settings store: the haptics setting is neither read nor kept");
    }
    return settings;
}

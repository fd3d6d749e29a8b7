#pragma once

#include "engine/core/Signal.h"
#include "game/framework/util/Singleton.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace eng {
class SettingsStore;
}

/// The one way the game asks for vibration. Callers only record a request; each beat of 0.1 s of game time plays
/// the last request since the previous beat, so a burst of requests (one per coin, per hit, per paid step) becomes a
/// steady pulse. Also owns the player's on/off setting, kept in the settings store under "haptics" (1 on, 0 off,
/// absent on); the on/off state itself is the device's global flag.
class HapticsManager final : public Singleton<HapticsManager> {
public:
    enum class Type : std::uint8_t {
        None = 0,
        Warning = 1,
        Failure = 2,
        Success = 3,
        Light = 4,
        Medium = 5,
        Heavy = 6,
        Default = 7,
        Vibrate = 8,
        Selection = 9,
    };

    static constexpr std::string_view kSettingKey = "haptics";
    /// Seconds of game time per beat.
    static constexpr float delay = 0.1f;

    Type defaultType = Type::Light;  ///< what Feedback() asks for

    template <class V>
    void Describe(V& v)
    {
        v("defaultType", defaultType);
    }

    void Feedback(Type type);
    void Feedback() { Feedback(defaultType); }
    void Warning() { Feedback(Type::Warning); }
    void Failure() { Feedback(Type::Failure); }
    void Success() { Feedback(Type::Success); }
    void Light() { Feedback(Type::Light); }
    void Medium() { Feedback(Type::Medium); }
    void Heavy() { Feedback(Type::Heavy); }
    void Default() { Feedback(Type::Default); }
    void Vibrate() { Feedback(Type::Vibrate); }
    void Selection() { Feedback(Type::Selection); }

    /// The device's global flag.
    bool Active() const;
    void SetActive(bool active) { Toggle(active, false); }
    /// Stores the setting, sets the device's flag and raises OnToggle. `notify` changes nothing: the event is raised
    /// either way, as the settings screen expects.
    void Toggle(bool active, bool notify);
    /// Switches to the opposite of Active.
    void Toggle() { Toggle(!Active(), false); }
    /// Applies the stored setting: 1 (or nothing stored) is on, any other value is off and is written back as 0.
    void Init();

    /// Raised after every Toggle, with this manager.
    eng::Sink<void(HapticsManager&)> OnToggle() { return onToggle_; }

    /// The request the next beat plays.
    Type PendingType() const { return type_; }
    /// Seconds of game time until the next beat.
    float Interval() const { return interval_; }

protected:
    void OnUpdate() override;

private:
    /// The engine's settings store; without one the setting is neither read nor kept (a warning says so once).
    eng::SettingsStore* Settings();

    Type type_ = Type::None;
    float interval_ = 0.0f;  // 0: the first frame beats at once
    eng::Signal<void(HapticsManager&)> onToggle_;
    bool missingStoreReported_ = false;
};

constexpr std::array<std::pair<HapticsManager::Type, std::string_view>, 10> EnumNames(HapticsManager::Type*)
{
    using T = HapticsManager::Type;
    return {{{T::None, "None"},
             {T::Warning, "Warning"},
             {T::Failure, "Failure"},
             {T::Success, "Success"},
             {T::Light, "Light"},
             {T::Medium, "Medium"},
             {T::Heavy, "Heavy"},
             {T::Default, "Default"},
             {T::Vibrate, "Vibrate"},
             {T::Selection, "Selection"}}};
}

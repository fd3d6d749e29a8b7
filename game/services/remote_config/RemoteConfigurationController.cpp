/*
 * Settles a list of on/off features and answers static queries about them. Creation loads the
 * list, then either applies a stored debug group at once or waits for the SDK's fetch, both
 * through its event and by polling. The first outcome to arrive sets `resolved_`, applies the
 * remote values and raises the loaded event; later outcomes find the flag set and do nothing.
 * `waiting_` only keeps the polling routine going. Stepping the debug group afterwards rewrites
 * the states and raises the event again.
 */
#include "game/services/remote_config/RemoteConfigurationController.h"

#include "engine/core/Log.h"
#include "engine/data/JsonParse.h"
#include "engine/data/JsonReader.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/services/publisher/ZuntAnalytics.h"
#include "game/services/remote_config/RemoteConfigurationPrefsStrings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace Bexfield::Extensions::RemoteConfiguration {

namespace {

using Ondrava::ZuntPlugins::ZuntAnalytics;

constexpr std::string_view kGroupKey = RemoteConfigurationPrefsStrings::CurrentDebugGroup;

const char* BoolText(bool value)
{
    return value ? "True" : "False";
}

// The result is a view into the caller's text, which must outlive it. For " true\n" the first kept
// index is 1 and the last is 4, so 4 characters remain; blank or empty text gives an empty view.
std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The size check comes first because std::equal walks b for as long as a lasts. The casts are
    // needed since std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// The list file's shape.
struct FeatureListFile {
    std::vector<RemoteConfigurationFeature> features;
    template <class V>
    void Describe(V& v)
    {
        v("features", features);
    }
};

}  // namespace

void RemoteConfigurationController::OnCreate()
{
    GetEngine().DontDestroyOnLoad(GetGameObject());
    // Set before anything is applied: the debug path below emits at once, and a listener that
    // calls the static queries must find this controller. The list is loaded next because both
    // paths work on its entries.
    instance_ = this;
    LoadFeatureList();
    eng::SettingsStore* settings = Settings();
    if (debugMode && settings != nullptr && settings->HasKey(kGroupKey)) {
        OverrideDebugTestGroups();
        return;
    }
    waiting_ = true;
    remaining_ = kTimeoutSeconds;
    fetchCompleted_ =
        ZuntAnalytics::OnRemoteFetchCompletedEvent().Connect([this](bool ok) { OnRemoteConfigReady(ok); });
}

void RemoteConfigurationController::OnEnable()
{
    // False after the debug path and after a finished wait, so switching the object on again
    // starts no second countdown.
    if (waiting_) {
        StartRoutine(TimeoutWait());  // goes on from where it was when the object was switched off
    }
}

void RemoteConfigurationController::OnDestroy()
{
    fetchCompleted_.Reset();
    // A controller created later may have taken the slot, and destroying the older one must not
    // clear it.
    if (instance_.Get() == this || instance_.IsStale()) {
        instance_.Reset();
    }
}

// Replaces the feature list only after a usable read; an empty name, a missing loader or a file
// that fails to parse leaves the present entries in place.
void RemoteConfigurationController::LoadFeatureList()
{
    if (featureList.empty()) {
        return;
    }
    const auto* loader = GetEngine().FindService<eng::data::SceneLoader>();
    if (loader == nullptr) {
        eng::log::Error(
            "[RemoteConfigurationController] {}: no data folder to read it from; the features stay as "
            "they are",
            featureList);
        return;
    }
    const std::filesystem::path path = loader->DataDir() / featureList;
    eng::data::JsonResult parsed = eng::data::ReadJsonFile(path);
    if (!parsed) {
        eng::log::Error("[RemoteConfigurationController] {}; the features stay as they are", parsed.error);
        return;
    }
    FeatureListFile file;
    eng::data::Diagnostics found = eng::data::ReadJson(*parsed.value, file, path.string());
    found.Log();
    // Errors together with no features keep the old list. Errors beside some readable features
    // still let those through, and a list that is empty without errors does replace the old one.
    if (found.HasErrors() && file.features.empty()) {
        return;
    }
    configurableFeatures = std::move(file.features);
}

// Polls before each wait and once more after the last: with 4 seconds to go it checks at about 0,
// 1, 2, 3 and 4 s, then times out. The count lives in a member so that a restarted routine
// continues it.
eng::Routine RemoteConfigurationController::TimeoutWait()
{
    while (waiting_) {
        if (ZuntAnalytics::IsRemoteFetchComplete()) {
            eng::log::Info("RemoteConfig: Remote ready : True remaining time: {}", remaining_);
            waiting_ = false;
            OnRemoteConfigReady(true);
            co_return;
        }
        if (remaining_ > 0) {
            co_await eng::WaitSeconds(1.0);
            --remaining_;
            continue;
        }
        waiting_ = false;
        if (resolved_) {
            co_return;  // settled by the SDK's own event: a second, contrary report would only mislead
        }
        eng::log::Info("RemoteConfig: OnRemoteConfigTimeout");
        // Set before applying and emitting, so a fetch event that arrives later, or from within a
        // listener, is ignored.
        resolved_ = true;
        ApplyRemoteConfiguration();
        eng::log::Info("RemoteConfig: Default Remote Configuration applied on timeout!");
        onRemoteConfigLoaded_.Emit(false);
    }
}

// Reached from the SDK's event and from the polling routine, in either order; whichever comes
// second returns at the first check. A failed fetch settles the flags too, so a success reported
// after it changes nothing.
void RemoteConfigurationController::OnRemoteConfigReady(bool isReady)
{
    if (resolved_) {
        return;
    }
    eng::log::Info("RemoteConfig: OnRemoteConfigReady - {}", BoolText(isReady));
    resolved_ = true;
    ApplyRemoteConfiguration();
    if (!isReady) {
        // A failed fetch is reported as such: whatever values the SDK still holds were applied, the rest kept
        // their defaults.
        eng::log::Warn("RemoteConfig: the remote fetch failed; features without a remote value keep their defaults");
        onRemoteConfigLoaded_.Emit(false);
        return;
    }
    eng::log::Info("RemoteConfig: Remote Configuration applied successfully!");
    onRemoteConfigLoaded_.Emit(true);
}

void RemoteConfigurationController::ApplyRemoteConfiguration()
{
    // With no remote value for any feature, none was given at all (an ordinary run): the defaults are what is meant.
    const bool anyGiven = std::any_of(configurableFeatures.begin(), configurableFeatures.end(),
                                      [](const RemoteConfigurationFeature& feature) {
                                          return !ZuntAnalytics::GetStringValue(feature.featureId).empty();
                                      });
    // By index: SetFeatureState replaces entries, and a repeated id takes the same value as the first.
    for (std::size_t i = 0; i < configurableFeatures.size(); ++i) {
        const RemoteConfigurationFeature feature = configurableFeatures[i];
        // The entry's present state is passed as the default, so a feature without a usable remote
        // value is written back unchanged.
        SetFeatureState(feature.featureId, GetBool(feature.featureId, feature.featureState, anyGiven));
    }
}

// Turns the remote text into a flag: "true" and "false" count in any letter case with blanks
// around them, "1" and "0" only exactly. So " TRUE " gives true, while "yes" or an empty text
// gives the default.
bool RemoteConfigurationController::GetBool(std::string_view key, bool defaultValue, bool anyGiven)
{
    const std::string remote = ZuntAnalytics::GetStringValue(key);
    if (remote.empty()) {
        if (anyGiven) {
            eng::log::Warn("RemoteConfig: no remote value for {}; default {} kept", key, BoolText(defaultValue));
        } else {
            eng::log::Info("RemoteConfig: no remote value for {}; default {} kept", key, BoolText(defaultValue));
        }
        return defaultValue;
    }
    const std::string_view trimmed = Trimmed(remote);
    if (EqualsIgnoringCase(trimmed, "true") || EqualsIgnoringCase(trimmed, "false")) {
        const bool value = EqualsIgnoringCase(trimmed, "true");
        eng::log::Info("Returning remote bool value : {} , {}", key, BoolText(value));
        return value;
    }
    if (remote == "1" || remote == "0") {
        eng::log::Info("Returning remote string value : {} , {}", key, remote);
        return remote == "1";
    }
    eng::log::Warn("RemoteConfig: remote value \"{}\" of {} is not a flag; default {} kept", remote, key,
                   BoolText(defaultValue));
    eng::log::Info("SetDefaultConfig:: Exit: Key = {} Value ={}", key, BoolText(defaultValue));
    return defaultValue;
}

void RemoteConfigurationController::SetFeatureState(std::string_view featureId, bool value)
{
    for (RemoteConfigurationFeature& feature : configurableFeatures) {
        // No early exit, so entries that share an id stay equal; an unknown id changes nothing.
        if (feature.featureId == featureId) {
            feature.featureState = value;
        }
    }
}

// Reads the group as a bit mask: with three features, group 5 is binary 101 and switches on
// features 0 and 2 and switches off feature 1. A missing key reads as 0, which turns every feature
// off.
void RemoteConfigurationController::OverrideDebugTestGroups()
{
    eng::SettingsStore* settings = Settings();
    const int group = settings != nullptr ? settings->GetInt(kGroupKey, 0) : 0;
    const auto bits = static_cast<std::uint32_t>(group);
    for (std::size_t k = 0; k < configurableFeatures.size(); ++k) {
        // The bound is tested before the shift, because shifting a 32-bit value by 32 or more is
        // undefined. Features past the 32nd are off under a debug group.
        configurableFeatures[k].featureState = k < 32 && ((bits >> k) & 1u) != 0;
    }
    eng::log::Info("RemoteConfig: overriden by App");
    onRemoteConfigLoaded_.Emit(true);
}

eng::SettingsStore* RemoteConfigurationController::Settings() const
{
    return GetEngine().FindService<eng::SettingsStore>();
}

bool RemoteConfigurationController::IsFeatureEnabled(std::string_view featureId)
{
    RemoteConfigurationController* controller = Instance();
    if (controller == nullptr) {
        eng::log::Warn("Remote Configuration: Not initialized, returning false for feature: {}", featureId);
        return false;
    }
    for (const RemoteConfigurationFeature& feature : controller->configurableFeatures) {
        if (feature.featureId == featureId) {
            return feature.featureState;
        }
    }
    return false;
}

// With version 0.1.0 and the states on, off, on, the text is "v.0.1.0:1.0.1". Without a controller
// it is empty.
std::string RemoteConfigurationController::RemoteConfigurationVersionString()
{
    RemoteConfigurationController* controller = Instance();
    if (controller == nullptr) {
        return {};
    }
    std::string text = "v." + controller->applicationVersion + ":";
    for (std::size_t i = 0; i < controller->configurableFeatures.size(); ++i) {
        text += i == 0 ? "" : ".";
        text += controller->configurableFeatures[i].featureState ? "1" : "0";
    }
    eng::SettingsStore* settings = controller->Settings();
    if (settings != nullptr && settings->HasKey(kGroupKey)) {
        text += "_debug";
    }
    return text;
}

void RemoteConfigurationController::MoveToNextDebugGroup()
{
    RemoteConfigurationController* controller = Instance();
    if (controller == nullptr || !controller->debugMode) {
        return;
    }
    eng::SettingsStore* settings = controller->Settings();
    if (settings == nullptr) {
        eng::log::Warn("[RemoteConfigurationController] No settings store: the debug group cannot be stored");
        return;
    }
    // -1 stands for no stored group, so the next step lands on 0. The 64-bit type keeps the + 1
    // below from overflowing at the largest int.
    const std::int64_t group = settings->HasKey(kGroupKey) ? settings->GetInt(kGroupKey, 0) : -1;
    // At most 31 features take part, which keeps the highest group, 2^31 - 1, within an int. Two
    // features give 4 groups: 0 to 3 are stored in turn, and the step after 3 deletes the key.
    const std::size_t count = std::min<std::size_t>(controller->configurableFeatures.size(), 31);
    const std::int64_t groups = std::int64_t{1} << count;
    if (group + 1 >= groups) {
        settings->DeleteKey(kGroupKey);
    } else {
        settings->SetInt(kGroupKey, static_cast<int>(group + 1));
    }
    // Applied after the store is updated, since it reads the group back from there; its event also
    // tells listeners about the step.
    controller->OverrideDebugTestGroups();
}

}  // namespace Bexfield::Extensions::RemoteConfiguration

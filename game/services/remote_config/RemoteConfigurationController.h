#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/services/remote_config/RemoteConfigurationFeature.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class SettingsStore;
}

namespace Bexfield::Extensions::RemoteConfiguration {

/// The store of the remote on/off features. It lives in the first scene and persists across scene loads, starts
/// from the authored defaults, and takes each feature's remote value once the publisher's SDK has fetched them, or
/// keeps the defaults when the fetch has not completed within 4 s of game time. In debug mode a stored debug group
/// sets every feature instead, and the remote values are never applied.
///
/// Readers ask once, when they are created or start; nothing re-reads a flag when it changes later.
class RemoteConfigurationController final : public eng::Component {
public:
    static constexpr int kTimeoutSeconds = 4;  ///< game time; the SDK is asked once a second until then

    /// The features in list order (bit k of a debug group is feature k); filled from `featureList` at creation.
    std::vector<RemoteConfigurationFeature> configurableFeatures;
    /// A list file in the data folder ({"features": [{"featureId": ..., "featureState": ...}]}); empty: none.
    std::string featureList;
    bool debugMode = false;  ///< allows the stored debug group
    std::string applicationVersion = "0.1.0";

    template <class V>
    void Describe(V& v)
    {
        v("featureList", featureList);
        v("_debugMode", debugMode);
        v("applicationVersion", applicationVersion);
    }

    /// The state of the first feature with this id, false when there is none. Before the flags are settled it
    /// answers with the defaults; while no controller exists it answers false with a warning.
    static bool IsFeatureEnabled(std::string_view featureId);
    /// Raised when the flags are settled: true after the remote values or a debug group were applied, false after
    /// the time-out or a failed fetch.
    static eng::Sink<void(bool)> OnRemoteConfigLoaded() { return onRemoteConfigLoaded_; }
    /// "v." + version + ":" + each feature as 1 or 0, joined by "."; + "_debug" while a debug group is stored.
    static std::string RemoteConfigurationVersionString();
    /// In debug mode, steps the stored group: none, 0, 1, ..., 2^n - 1, none, ...; then applies it.
    static void MoveToNextDebugGroup();
    /// The controller created last, or null.
    static RemoteConfigurationController* Instance() { return instance_.Get(); }

    bool Resolved() const { return resolved_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    eng::Routine TimeoutWait();
    void OnRemoteConfigReady(bool isReady);
    void ApplyRemoteConfiguration();
    /// `anyGiven`: whether any feature has a remote value; a missing one is only worth a warning then.
    bool GetBool(std::string_view key, bool defaultValue, bool anyGiven);
    void SetFeatureState(std::string_view featureId, bool value);
    void OverrideDebugTestGroups();
    void LoadFeatureList();
    eng::SettingsStore* Settings() const;

    bool resolved_ = false;
    bool waiting_ = false;
    int remaining_ = kTimeoutSeconds;
    eng::ScopedConnection fetchCompleted_;

    static inline eng::Ref<RemoteConfigurationController> instance_;
    static inline eng::Signal<void(bool)> onRemoteConfigLoaded_;
};

}  // namespace Bexfield::Extensions::RemoteConfiguration

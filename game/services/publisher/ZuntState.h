#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {
class Engine;
class GameObject;
class PublisherSdk;
namespace data {
class ComponentRegistry;
}
}  // namespace eng

namespace Ondrava::ZuntPlugins {

/// What the static facade classes hold, kept per engine (one engine is one run of the game, so "once per process"
/// holds for a run, and tests start clean). Only the facade classes use it.
class ZuntState {
public:
    explicit ZuntState(eng::Engine& engine) : engine_(engine) {}

    /// The running engine's state; null when no engine is running.
    static ZuntState* Current();
    /// The engine's SDK (null when the game runs without one), with its fetch event forwarded to ours.
    eng::PublisherSdk* Sdk();
    eng::Engine& Engine() { return engine_; }

    // ZuntCore.
    bool setUp = false;
    std::vector<std::string> includedServices;
    /// Where the included-services lists are and which types they may name; unset: the running game's.
    std::filesystem::path resourceFolder;
    const eng::data::ComponentRegistry* registry = nullptr;
    eng::Ref<eng::GameObject> host;  ///< the SDK's persistent host object, made on first need

    // ZuntAnalytics.
    std::map<std::string, std::string, std::less<>> remoteOverrides;
    eng::Signal<void(bool)> onRemoteFetchCompleted;

    // ZuntRewardedAds: the result callback of the last Show.
    std::function<void(bool)> pendingResult;

    // ZuntPrivacySettings: the callback of the last ShowPrivacySettings.
    std::function<void()> pendingPrivacyClosed;

private:
    eng::Engine& engine_;
    eng::PublisherSdk* boundSdk_ = nullptr;
    eng::ScopedConnection fetchForward_;
};

}  // namespace Ondrava::ZuntPlugins

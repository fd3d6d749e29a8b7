// Feeds bytes to the remote values as the publisher's SDK stand-in reads them from remote_config.json, and on to
// the remote feature flags that take them as text. A fetch succeeds exactly when the file is a JSON object; each
// text, number or true/false is then served under its key and nothing else is; and every flag ends with its remote
// value when that reads as a flag, its default otherwise, settled once.
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/data/JsonParse.h"
#include "engine/device/LocalPublisherSdk.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "fuzz/FuzzTempDir.h"
#include "game/services/remote_config/RemoteConfigurationController.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using Bexfield::Extensions::RemoteConfiguration::RemoteConfigurationController;
using Bexfield::Extensions::RemoteConfiguration::RemoteConfigurationFeature;

constexpr std::size_t kMostFlags = 16;

/// What the SDK should serve for each key of the file, found without it.
std::map<std::string, std::string> ExpectedValues(const nlohmann::json& object)
{
    std::map<std::string, std::string> values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().is_string()) {
            values[it.key()] = it.value().get<std::string>();
        } else if (it.value().is_boolean() || it.value().is_number()) {
            values[it.key()] = it.value().dump();
        }
    }
    return values;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// A flag's remote text read as the game's flags read it: true/false in any case with blanks around, or 1/0.
bool ExpectedFlag(const std::string& remote, bool defaultValue)
{
    const std::size_t first = remote.find_first_not_of(" \t\n\r\f\v");
    const std::string trimmed = first == std::string::npos
                                    ? std::string()
                                    : remote.substr(first, remote.find_last_not_of(" \t\n\r\f\v") - first + 1);
    if (Lower(trimmed) == "true" || remote == "1") {
        return true;
    }
    if (Lower(trimmed) == "false" || remote == "0") {
        return false;
    }
    return defaultValue;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzTempDir folder;
    eng::log::ScopedSink quiet(std::make_shared<eng::log::MemorySink>());
    const std::string text(reinterpret_cast<const char*>(data), size);
    folder.Write(eng::LocalPublisherSdk::kRemoteConfigFile, text);

    const eng::data::JsonResult parsed = eng::data::ParseJson(text);
    const bool fetchOk = parsed && parsed.value->is_object();
    const std::map<std::string, std::string> expected =
        fetchOk ? ExpectedValues(*parsed.value) : std::map<std::string, std::string>();

    // One flag per key of the file (defaults alternating), and two the file may not name.
    std::vector<RemoteConfigurationFeature> features = {{"different_coin_prices", true}, {"fuzz_absent", false}};
    if (fetchOk) {
        for (auto it = parsed.value->begin(); it != parsed.value->end() && features.size() < kMostFlags; ++it) {
            if (it.key() != "different_coin_prices" && it.key() != "fuzz_absent") {
                features.push_back({it.key(), features.size() % 2 == 0});
            }
        }
    }

    eng::Engine engine;
    engine.SetWallClock(std::make_shared<eng::FakeWallClock>());
    eng::LocalPublisherSdk::Settings settings;
    settings.folder = folder.Path();
    settings.remoteFetchSeconds = 0.0;
    auto sdk = std::make_shared<eng::LocalPublisherSdk>(engine, settings);
    eng::SetPublisherSdk(engine, sdk);

    std::vector<bool> loaded;
    RemoteConfigurationController* controller = nullptr;
    {
        eng::Engine::Batch batch(engine);  // the flags are authored before the creation hook runs
        controller = &engine.CreateGameObject("RemoteConfiguration").AddComponent<RemoteConfigurationController>();
        controller->configurableFeatures = features;
    }
    eng::ScopedConnection listener =
        RemoteConfigurationController::OnRemoteConfigLoaded().Connect([&](bool ok) { loaded.push_back(ok); });
    sdk->Start();
    engine.RunFrames(3);

    if (sdk->IsRemoteFetchComplete() != fetchOk) {
        __builtin_trap();
    }
    for (const auto& [key, value] : expected) {
        if (sdk->GetStringValue(key) != value) {
            __builtin_trap();
        }
    }
    if (!fetchOk && sdk->GetStringValue("different_coin_prices") != "") {
        __builtin_trap();
    }
    if (!controller->Resolved() || loaded != std::vector<bool>{fetchOk}) {
        __builtin_trap();  // settled once, and a failed fetch is reported as one
    }
    if (controller->configurableFeatures.size() != features.size()) {
        __builtin_trap();
    }
    for (std::size_t i = 0; i < features.size(); ++i) {
        const std::string remote = sdk->GetStringValue(features[i].featureId);
        const bool want = remote.empty() ? features[i].featureState : ExpectedFlag(remote, features[i].featureState);
        if (controller->configurableFeatures[i].featureState != want ||
            RemoteConfigurationController::IsFeatureEnabled(features[i].featureId) != want) {
            __builtin_trap();
        }
    }
    if (RemoteConfigurationController::RemoteConfigurationVersionString().rfind("v.0.1.0:", 0) != 0) {
        __builtin_trap();
    }
    return 0;
}

/*
 * Reads a list of service type names, creates each one found in the component registry on a shared
 * host object, and then starts the SDK. Setup drives the steps in that order and leaves its
 * results in the ZuntState: the names, the host and the flag that stops a second run. Problems
 * with the list or with single names are logged and passed over, so the SDK is started even when
 * no service could be added.
 */
#include "game/services/publisher/ZuntCore.h"

#include "engine/core/Expects.h"
#include "engine/core/Log.h"
#include "engine/data/JsonParse.h"
#include "engine/device/PublisherSdk.h"
#include "engine/scene/Engine.h"
#include "game/GameApp.h"
#include "game/services/publisher/ZuntState.h"

#include <system_error>

namespace Ondrava::ZuntPlugins {

namespace {

/// The data folder's services/ and the registry of the running game, unless the state names others.
void ResolveResources(ZuntState& state, std::filesystem::path& folder, const eng::data::ComponentRegistry*& registry)
{
    folder = state.resourceFolder;
    registry = state.registry;
    GameApp* app = GameApp::Current();
    // The app fills the gaps only when it runs the same engine as the state. Otherwise the folder
    // may stay empty and the registry null, which the later steps accept.
    if (app == nullptr || &app->GetEngine() != &state.Engine()) {
        return;
    }
    if (folder.empty()) {
        folder = app->Options().dataDir / "services";
    }
    if (registry == nullptr) {
        registry = &app->Registry();
    }
}

/// The type names of the first list that exists; none (with the reason logged) when neither can be used.
std::vector<std::string> LoadIncludedServices(const std::filesystem::path& folder)
{
    for (std::string_view name : {ZuntCore::kIncludedServices, ZuntCore::kIncludedServicesFallback}) {
        const std::filesystem::path path = folder / (std::string(name) + ".json");
        std::error_code ec;
        // The error_code form of exists does not throw when the file system reports an error; such
        // a path counts as missing and the next name is tried.
        if (folder.empty() || !std::filesystem::exists(path, ec)) {
            continue;
        }
        eng::data::JsonResult parsed = eng::data::ReadJsonFile(path);
        if (!parsed) {
            // A list that exists but cannot be read ends the search, so the fallback never stands
            // in for a broken first list.
            eng::log::Error("ZuntCore::Setup: {}; no services added", parsed.error);
            return {};
        }
        const nlohmann::json& json = *parsed.value;
        const auto services = json.is_object() ? json.find("services") : json.end();
        // The order of the tests matters: the iterator is dereferenced only after it is known to
        // point at an entry.
        if (!json.is_object() || services == json.end() || !services->is_array()) {
            eng::log::Error("ZuntCore::Setup: {}: expected {{\"services\": [\"Type::Name\", ...]}}; no services added",
                            path.string());
            return {};
        }
        std::vector<std::string> names;
        for (std::size_t i = 0; i < services->size(); ++i) {
            const nlohmann::json& entry = (*services)[i];
            if (!entry.is_string()) {
                eng::log::Error("ZuntCore::Setup: {}: services[{}]: expected a type name; skipped", path.string(), i);
                continue;
            }
            names.push_back(entry.get<std::string>());
        }
        return names;
    }
    eng::log::Warn("ZuntCore::Setup: no {} list in {}; no services added", ZuntCore::kIncludedServices,
                   folder.empty() ? std::string("(no data folder)") : folder.string());
    return {};
}

// Creates the host on first use, so no object appears when none of the names is known. It survives
// scene loads, and the state remembers it so that all services share it.
eng::GameObject& Host(ZuntState& state)
{
    if (eng::GameObject* existing = state.host.Get()) {
        return *existing;
    }
    eng::GameObject& host = state.Engine().CreateGameObject(std::string(ZuntCore::kHostName));
    state.Engine().DontDestroyOnLoad(host);
    state.host = &host;
    return host;
}

}  // namespace

void ZuntCore::Setup()
{
    ZuntState* state = ZuntState::Current();
    eng::Expects(state != nullptr, "ZuntCore::Setup: no engine is running");
    if (state->setUp) {
        eng::log::Info("ZuntCore::Setup:: was called already in this lifecycle.");
        return;
    }
    eng::log::Info("ZuntCore::Setup");
    std::filesystem::path folder;
    const eng::data::ComponentRegistry* registry = nullptr;
    ResolveResources(*state, folder, registry);
    state->includedServices = LoadIncludedServices(folder);
    for (const std::string& name : state->includedServices) {
        // Without a registry every name counts as not found. A missing name costs only itself: of
        // two names with just the second registered, the second is still added.
        const eng::data::ComponentRegistry::Entry* entry = registry != nullptr ? registry->Find(name) : nullptr;
        if (entry == nullptr) {
            eng::log::Warn("ZuntCore::Setup: Couldn't find {}", name);
            continue;
        }
        eng::GameObject& host = Host(*state);
        host.AddComponent(entry->create(), entry->typeName);
        eng::log::Info("ZuntCore::Setup: Added {} {}", name, host.Name());
    }
    // The services are attached before the SDK starts, so they already exist when its start-up
    // work begins.
    if (eng::PublisherSdk* sdk = state->Sdk()) {
        sdk->Start();
    }
    // Set last, so IsSetUp turns true only after the services are in place and the SDK, if there
    // is one, has been told to start.
    state->setUp = true;
}

bool ZuntCore::IsSetUp()
{
    ZuntState* state = ZuntState::Current();
    return state != nullptr && state->setUp;
}

}  // namespace Ondrava::ZuntPlugins

/*
 * Loads the custom names from a JSON file and keeps them as an engine service. Get looks for the
 * cached service first and calls Load only when there is none, so later edits to the file do not
 * show.
 */
#include "game/player/interaction/InteractionManagerSettings.h"

#include "engine/core/Log.h"
#include "engine/data/JsonParse.h"
#include "engine/data/JsonReader.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"

#include <memory>
#include <system_error>

namespace {

/// The engine service that caches the settings once they were read.
struct InteractionManagerSettingsCache {
    InteractionManagerSettings settings;
};

}  // namespace

InteractionManagerSettings InteractionManagerSettings::Load(const std::filesystem::path& path)
{
    InteractionManagerSettings settings;
    std::error_code ec;
    // With the error code, a failed check does not throw and counts as a missing file.
    if (!std::filesystem::exists(path, ec)) {
        return settings;
    }
    eng::data::JsonResult parsed = eng::data::ReadJsonFile(path);
    if (!parsed) {
        eng::log::Error("[InteractionManagerSettings] {}; the default names are used", parsed.error);
        return settings;
    }
    InteractionManagerSettings read;
    eng::data::Diagnostics found = eng::data::ReadJson(*parsed.value, read, path.string());
    found.Log();
    // ReadJson has reported the wrong shape by now; the untouched defaults are returned instead of
    // `read`.
    if (!parsed.value->is_object()) {
        return settings;
    }
    return read;
}

const InteractionManagerSettings& InteractionManagerSettings::Get(eng::Engine& engine)
{
    if (auto* cache = engine.FindService<InteractionManagerSettingsCache>()) {
        return cache->settings;
    }
    auto cache = std::make_shared<InteractionManagerSettingsCache>();
    // Without a loader the defaults are cached, and a loader added later does not replace them.
    if (auto* loader = engine.FindService<eng::data::SceneLoader>()) {
        cache->settings = Load(loader->DataDir() / "records" / (std::string(kResourcePath) + ".json"));
    }
    engine.SetService(cache);
    return cache->settings;
}

/*
 * Answers class questions about a template from the loader's list of root component types, without
 * building an instance, and converts the template's name to and from JSON. An unset template and
 * JSON null stand for each other.
 */
#include "game/framework/ui/ScreenTemplate.h"

#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"

#include <algorithm>

namespace Merrowin::UI {

bool ScreenTemplate::IsOfClass(eng::Engine& engine, std::string_view typeName) const
{
    // An unset template matches no class and returns before the loader lookup, so it logs nothing.
    if (!IsSet()) {
        return false;
    }
    auto* loader = engine.FindService<eng::data::SceneLoader>();
    if (loader == nullptr) {
        eng::log::Error("[ScreenController] No scene loader: cannot read screen template \"{}\"", name);
        return false;
    }
    const std::vector<std::string> types = loader->RootComponentTypes(name);
    return std::find(types.begin(), types.end(), typeName) != types.end();
}

bool FromJson(const nlohmann::json& json, ScreenTemplate& screen, eng::data::ReadContext& context)
{
    if (json.is_null()) {
        screen.name.clear();
        return true;
    }
    // On a wrong type the error goes to the context and the previous name is kept.
    if (!json.is_string()) {
        context.Error("expected the name of a screen template, or null");
        return false;
    }
    screen.name = json.get<std::string>();
    return true;
}

nlohmann::json ToJson(const ScreenTemplate& screen)
{
    if (!screen.IsSet()) {
        return nullptr;
    }
    return screen.name;
}

}  // namespace Merrowin::UI

/*
 * Translates between actor type bits and the names authors see, by joining the fixed member names
 * with the custom ones from the settings. Both lists use position n for bit n - 1, and the Engine
 * overloads fetch the settings and forward.
 */
#include "game/player/interaction/InteractionManager.h"

#include "game/player/interaction/InteractionManagerUtility.h"

#include <algorithm>

std::vector<std::string> InteractionManager::ActorTypes(const InteractionManagerSettings& settings)
{
    std::vector<std::string> shown;
    for (std::size_t position = 1; position <= 31; ++position) {
        const std::string_view name = InteractionManagerUtility::actorTypeNames[position];
        if (name.find("InteractionActorType") == std::string_view::npos) {
            shown.emplace_back(name);
            continue;
        }
        if (position < settings.actorTypes.size() && !settings.actorTypes[position].empty()) {
            shown.push_back(settings.actorTypes[position]);
        }
    }
    return shown;
}

std::vector<std::string> InteractionManager::ActorTypes(eng::Engine& engine)
{
    return ActorTypes(InteractionManagerSettings::Get(engine));
}

int InteractionManager::NameToActorType(const InteractionManagerSettings& settings, std::string_view name)
{
    if (name.empty() || settings.actorTypes.size() <= 1) {
        return -1;
    }
    // The shorter list sets the limit: 32 settings entries against 33 member names leave positions
    // 1 to 31.
    const std::size_t last = std::min(settings.actorTypes.size(), InteractionManagerUtility::actorTypeNames.size());
    for (std::size_t position = 1; position < last; ++position) {
        if (settings.actorTypes[position] == name || InteractionManagerUtility::actorTypeNames[position] == name) {
            // "Customer" matches at position 3 and gives bit 2, not the flag value 4.
            return static_cast<int>(position) - 1;
        }
    }
    return -1;
}

int InteractionManager::NameToActorType(eng::Engine& engine, std::string_view name)
{
    return NameToActorType(InteractionManagerSettings::Get(engine), name);
}

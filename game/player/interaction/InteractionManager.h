#pragma once

#include "game/player/interaction/InteractionManagerSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
}

/// Naming aids for content tools: actor types as authors see them.
class InteractionManager {
public:
    /// The actor types of bits 0 to 30 for display: the named members under their own names, the numbered ones
    /// under their custom names, left out while unnamed.
    static std::vector<std::string> ActorTypes(const InteractionManagerSettings& settings);
    static std::vector<std::string> ActorTypes(eng::Engine& engine);
    /// The bit whose custom or member name is `name`, searched from bit 0 up; -1 for an empty name, a settings list
    /// of at most one entry, or no match.
    static int NameToActorType(const InteractionManagerSettings& settings, std::string_view name);
    static int NameToActorType(eng::Engine& engine, std::string_view name);
};

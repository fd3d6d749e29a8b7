#pragma once

namespace eng::data {
class ComponentRegistry;
}

/// The game-flow component types that scenes and templates author: loader, stages, screen fade, game manager.
void RegisterStageComponents(eng::data::ComponentRegistry& registry);

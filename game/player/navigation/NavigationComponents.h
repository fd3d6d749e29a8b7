#pragma once

namespace eng::data {
class ComponentRegistry;
}

/// The waypoint and navigation-mesh components that scenes author.
void RegisterNavigationComponents(eng::data::ComponentRegistry& registry);

#pragma once

namespace eng::data {
class ComponentRegistry;
}

namespace eng::nav {

/// Registers the navigation component types, so that scenes and templates can name them
/// ("eng::nav::NavMeshSurface", "eng::nav::NavMeshSource", "eng::nav::NavMeshObstacle", "eng::nav::NavMeshAgent").
void RegisterNavComponents(data::ComponentRegistry& registry);

}  // namespace eng::nav

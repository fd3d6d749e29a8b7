#pragma once

namespace eng::data {
class ComponentRegistry;
}

/// The park's zones and their parts, as scenes author them.
void RegisterZoneComponents(eng::data::ComponentRegistry& registry);

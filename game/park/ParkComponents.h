#pragma once

namespace eng::data {
class ComponentRegistry;
}

/// The park's rides, service points, stores, rest rooms and customers that scenes author.
void RegisterParkComponents(eng::data::ComponentRegistry& registry);

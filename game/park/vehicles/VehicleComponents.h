#pragma once

namespace eng::data {
class ComponentRegistry;
}

/// The park's vehicle, its boarding spot and the vehicle avatar, as scenes author them.
void RegisterVehicleComponents(eng::data::ComponentRegistry& registry);

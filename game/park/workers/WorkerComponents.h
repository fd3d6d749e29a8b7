#pragma once

namespace eng::data {
class ComponentRegistry;
}

/// The park's staff, their stations and the maintenance office, as scenes author them.
void RegisterWorkerComponents(eng::data::ComponentRegistry& registry);

#pragma once

namespace eng::data {
class ComponentRegistry;
}

/// Makes the stack, generator and pick-up components nameable in scenes and templates.
void RegisterCarryingComponents(eng::data::ComponentRegistry& registry);

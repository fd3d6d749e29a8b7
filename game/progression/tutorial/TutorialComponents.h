#pragma once

namespace eng::data {
class ComponentRegistry;
}

/// The tutorial's runner, pointers and scripts, and the level and tutorial gates.
void RegisterTutorialComponents(eng::data::ComponentRegistry& registry);

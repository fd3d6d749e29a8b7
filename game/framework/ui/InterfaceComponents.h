#pragma once

namespace eng::data {
class ComponentRegistry;
}

/// Registers the screens, the screen helpers, the interface widgets and views and the experience rewards, so that
/// scenes and templates can name them.
void RegisterInterfaceComponents(eng::data::ComponentRegistry& registry);

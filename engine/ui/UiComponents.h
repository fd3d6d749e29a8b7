#pragma once

namespace eng::data {
class ComponentRegistry;
}

namespace eng::ui {

/// Registers every interface component type with the registry, so that scenes and templates can name them
/// ("eng::ui::Canvas", "eng::ui::Button", ...).
void RegisterUiComponents(data::ComponentRegistry& registry);

}  // namespace eng::ui

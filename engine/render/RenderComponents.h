#pragma once

namespace eng::data {
class ComponentRegistry;
}

namespace eng {

/// Makes the renderer's components nameable in scenes and templates: eng::MeshRenderer, eng::Camera,
/// eng::VirtualCamera, eng::CameraBrain, eng::WorldLabel, eng::LineRenderer, eng::DirectionalLight.
void RegisterRenderComponents(data::ComponentRegistry& registry);

}  // namespace eng

/*
 * Enters seven component types into the registry it is given, so that scene and template data can
 * name them; a further render component needs its own Register call here to be nameable too.
 */
#include "engine/render/RenderComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/WorldLabel.h"

namespace eng {

void RegisterRenderComponents(data::ComponentRegistry& registry)
{
    registry.Register<MeshRenderer>();
    registry.Register<Camera>();
    registry.Register<VirtualCamera>();
    registry.Register<CameraBrain>();
    registry.Register<WorldLabel>();
    registry.Register<LineRenderer>();
    registry.Register<DirectionalLight>();
}

}  // namespace eng

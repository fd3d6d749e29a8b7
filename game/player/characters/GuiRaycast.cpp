/*
 * Answers whether a screen point lies over the interface by casting into the UI and testing
 * whether anything was hit. The two yes/no calls without an engine argument take the current
 * engine and the "UI" mask, then go through the explicit overload to RaycastGui. Its hits land in
 * one list kept by the engine's GuiRaycast service, so a returned reference shows the newest
 * call's hits.
 */
#include "game/player/characters/GuiRaycast.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/ui/EventSystem.h"

namespace {
unsigned UiLayers()
{
    return eng::layers::Mask(eng::layers::ByName("UI"));
}
}  // namespace

const std::vector<eng::ui::RaycastResult>& GuiRaycast::RaycastGui(eng::Engine& engine, glm::vec2 screenPosition,
                                                                  unsigned layerMask)
{
    GuiRaycast& self = engine.Service<GuiRaycast>();
    // Cleared before the event system check, so the early return hands back an empty list and not
    // the previous call's hits.
    self.results_.clear();
    if (eng::ui::EventSystem::Current(engine) == nullptr) {
        eng::log::Error(
            "[GuiRaycast] The scene has no event system, so nothing can tell whether a touch is on the interface: "
            "add an object with an eng::ui::EventSystem component to the scene");
        return self.results_;
    }
    // Elements off the layers are left out before the capacity is counted, so a crowd of them cannot hide one
    // that is on the layers.
    eng::ui::RaycastAll(engine, screenPosition, self.results_, kCapacity, layerMask);
    return self.results_;
}

bool GuiRaycast::PointOverGui(eng::Engine& engine, glm::vec2 screenPosition, unsigned guiLayers)
{
    return !RaycastGui(engine, screenPosition, guiLayers).empty();
}

bool GuiRaycast::PointOverGui(glm::vec2 screenPosition)
{
    eng::Engine* engine = eng::Engine::Current();
    return engine != nullptr && PointOverGui(*engine, screenPosition, UiLayers());
}

bool GuiRaycast::PointerOverGui()
{
    eng::Engine* engine = eng::Engine::Current();
    if (engine == nullptr || engine->GetInput().TouchCount() == 0) {
        return false;
    }
    return PointOverGui(*engine, engine->GetInput().GetTouch(0).position, UiLayers());
}

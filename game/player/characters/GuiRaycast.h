#pragma once

#include "engine/ui/Raycast.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <vector>

namespace eng {
class Engine;
}

/// Tells whether a screen point lies over an interface element. One per engine (an engine service); the static
/// calls use the current engine. The result list is shared and overwritten by the next call.
class GuiRaycast {
public:
    static constexpr std::size_t kCapacity = 10;

    /// The interface elements under the point (screen pixels, origin bottom left) on the layers, top-most first,
    /// at most kCapacity. Empty, with an error logged, when the scene has no event system.
    static const std::vector<eng::ui::RaycastResult>& RaycastGui(eng::Engine& engine, glm::vec2 screenPosition,
                                                                 unsigned layerMask);
    static bool PointOverGui(eng::Engine& engine, glm::vec2 screenPosition, unsigned guiLayers);
    /// On the "UI" layer, in the current engine.
    static bool PointOverGui(glm::vec2 screenPosition);
    /// The first touch's position on the "UI" layer, in the current engine; false with no touch.
    static bool PointerOverGui();

private:
    std::vector<eng::ui::RaycastResult> results_;
};

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

#include <glm/vec2.hpp>

#include <optional>

namespace IdleFramework {

/// Turns the economy's fast-forward on for a short while after a tap that does not move, off the interface.
/// Writes the idle manager's fast-forward flag every frame.
class TapToFastForward final : public eng::Component {
public:
    template <class V>
    void Describe(V& v)
    {
        v("guiLayers", guiLayers);
        v("tapTimeout", tapTimeout);
    }

    unsigned guiLayers = eng::layers::Mask(eng::layers::UI);  ///< the interface layers a tap must miss
    float tapTimeout = 0.3f;                                  ///< seconds of game time of fast-forward per tap
    float tapTime = 0.0f;                                     ///< what is left of it

protected:
    void OnUpdate() override;

private:
    /// Where the pointer last went down; one for every instance, as there is one pointer.
    static inline std::optional<glm::vec2> downPosition_;
};

}  // namespace IdleFramework

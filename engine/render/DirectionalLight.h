#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace eng {

/// The sun: light shining along its object's +Z, and the ambient light that fills the shadowed sides. The
/// renderer uses the first active one; without any, a light from above and in front.
class DirectionalLight final : public Component {
public:
    glm::vec3 color{1.0f, 0.97f, 0.9f};
    float intensity = 0.8f;
    glm::vec3 ambientColor{0.45f, 0.47f, 0.52f};

    template <class V>
    void Describe(V& v)
    {
        v("color", color);
        v("intensity", intensity);
        v("ambientColor", ambientColor);
    }
};

}  // namespace eng

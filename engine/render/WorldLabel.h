#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace eng {

/// A line of text standing in the world at its object's position (plus `offset`), always facing the screen and
/// centred on that point. It shrinks with distance like the scene around it.
class WorldLabel final : public Component {
public:
    std::string text;
    float size = 0.6f;  ///< height of a line of text, world units
    glm::vec4 color{1.0f};
    glm::vec3 offset{0.0f};  ///< from the object's position, world axes

    template <class V>
    void Describe(V& v)
    {
        v("text", text);
        v("size", size);
        v("color", color);
        v("offset", offset);
    }

    glm::vec3 WorldPosition() const;
};

}  // namespace eng

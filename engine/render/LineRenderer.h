#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace eng {

/// A polyline through `positions`, `width` world units wide, in world space or in its object's space.
class LineRenderer final : public Component {
public:
    std::vector<glm::vec3> positions;
    float width = 0.1f;
    glm::vec4 color{1.0f};
    bool useWorldSpace = true;  ///< false: the positions are in the object's space and move with it

    template <class V>
    void Describe(V& v)
    {
        v("positions", positions);
        v("width", width);
        v("color", color);
        v("useWorldSpace", useWorldSpace);
    }

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
    std::vector<glm::vec3> WorldPositions() const;
};

}  // namespace eng

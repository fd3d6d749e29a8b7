#pragma once

#include "engine/nav/NavBox.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace eng::nav {

/// Marks its object's box as navigation geometry: walkable ground (its upward faces, within the slope limit) or
/// ground agents must keep off. The mesh reads it when it is built or updated; moving or switching it changes
/// nothing until then.
class NavMeshSource final : public Component {
public:
    glm::vec3 center{0.0f};  ///< local to the object
    glm::vec3 size{1.0f};    ///< local to the object; a height of 0 makes a flat plane
    NavArea area = NavArea::Walkable;

    template <class V>
    void Describe(V& v)
    {
        v("center", center);
        v("size", size);
        v("area", area);
    }

    NavBox WorldBox() const { return NavBox::FromTransform(GetTransform(), center, size, area); }
};

}  // namespace eng::nav

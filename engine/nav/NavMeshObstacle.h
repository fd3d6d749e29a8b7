#pragma once

#include "engine/nav/NavBox.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace eng::nav {

/// A box that agents walk around: it cuts its footprint, widened by the agent radius, out of the mesh.
/// Switching it on or off recuts the tiles under it before agents next move; moving it takes effect at the next
/// mesh update.
class NavMeshObstacle final : public Component {
public:
    glm::vec3 center{0.0f};  ///< local to the object
    glm::vec3 size{1.0f};    ///< local to the object

    template <class V>
    void Describe(V& v)
    {
        v("center", center);
        v("size", size);
    }

    NavBox WorldBox() const { return NavBox::FromTransform(GetTransform(), center, size, NavArea::NotWalkable); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng::nav

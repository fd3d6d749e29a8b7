#pragma once

#include "engine/core/Expects.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/Component.h"

#include <vector>

namespace eng {

/// Draws one primitive shape at its object's transform. Authored as
///   {"type": "eng::MeshRenderer", "mesh": "Box", "color": [r, g, b, a]}
/// where "color" and "emissive" are short for the first material's; "materials" gives every slot.
///
/// A primitive has one surface; every material slot draws it, in slot order (opaque ones by the depth test, see-through
/// ones blended over what lies below), so a second slot can tint or highlight the shape.
class MeshRenderer final : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    std::vector<Material> materials{Material{}};  ///< never empty once read: slot 0 always exists
    bool visible = true;                          ///< hidden renderers keep their place and state, and draw nothing

    template <class V>
    void Describe(V& v)
    {
        v("mesh", mesh);
        v("visible", visible);
        v("materials", materials);
        // The short forms go to slot 0, which has to exist even when "materials" was authored empty.
        if (materials.empty()) {
            materials.emplace_back();
        }
        v("color", materials.front().color);
        v("emissive", materials.front().emissive);
    }

    /// Slot 0, the one the short forms author.
    Material& GetMaterial()
    {
        Expects(!materials.empty(), "a mesh renderer keeps at least one material");
        return materials.front();
    }
    const Material& GetMaterial() const { return const_cast<MeshRenderer*>(this)->GetMaterial(); }
    /// Drawn this frame: enabled on an active object and visible.
    bool IsDrawn() const { return visible && IsActiveAndEnabled(); }
};

}  // namespace eng

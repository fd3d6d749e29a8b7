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
/// A primitive has one surface, which shows the material of slot `surfaceSlot` (the first unless set); the other
/// slots are kept as authored for the components that swap materials by index.
class MeshRenderer final : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    std::vector<Material> materials{Material{}};  ///< never empty once read: slot 0 always exists
    bool visible = true;                          ///< hidden renderers keep their place and state, and draw nothing
    int surfaceSlot = 0;                          ///< the slot the shape shows; slot 0 when outside the list

    template <class V>
    void Describe(V& v)
    {
        v("mesh", mesh);
        v("visible", visible);
        v("surfaceSlot", surfaceSlot);
        v("materials", materials);
        // The short forms go to slot 0, which has to exist even when "materials" was authored empty.
        if (materials.empty()) {
            materials.emplace_back();
        }
        v("color", materials.front().color);
        v("emissive", materials.front().emissive);
    }

    /// The slot the shape shows.
    Material& GetMaterial()
    {
        Expects(!materials.empty(), "a mesh renderer keeps at least one material");
        const bool inside = surfaceSlot >= 0 && static_cast<std::size_t>(surfaceSlot) < materials.size();
        return inside ? materials[static_cast<std::size_t>(surfaceSlot)] : materials.front();
    }
    const Material& GetMaterial() const { return const_cast<MeshRenderer*>(this)->GetMaterial(); }
    /// Drawn this frame: enabled on an active object and visible.
    bool IsDrawn() const { return visible && IsActiveAndEnabled(); }
};

}  // namespace eng

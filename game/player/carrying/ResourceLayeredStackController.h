#pragma once

#include "game/player/carrying/ResourceStackController.h"

#include "engine/data/ReadContext.h"

#include <glm/vec3.hpp>

/// Blocks in rows, then columns, then layers, centred on the container in x and z, each with a tilt drawn from the
/// shared generator re-seeded with 123 at every layout (so a slot always gets the same tilt).
class ResourceLayeredStackController final : public ResourceStackController {
public:
    static constexpr int kLayoutSeed = 123;

    template <class V>
    void Describe(V& v)
    {
        DescribeStack(v);
        v("maxRows", maxRows);
        v("maxCols", maxCols);
        v("spacing", spacing);
        v("yOffset", yOffset);
        v("rotation", rotation);
        v("randomRotation", randomRotation);
    }
    void Validate(eng::data::ReadContext& context);

    int maxRows = 1;  ///< must be authored; 1 keeps an unauthored stack usable
    int maxCols = 1;
    glm::vec3 spacing{1.0f};
    glm::vec3 yOffset{0.0f};         ///< added height per row (x), layer (y) and column (z)
    glm::vec3 rotation{0.0f};        ///< Euler degrees
    glm::vec3 randomRotation{0.0f};  ///< Euler degrees either way

protected:
    void UpdateStack() override;
};

#pragma once

#include "engine/core/Random.h"

#include <glm/glm.hpp>

/// Random ranges over a generator of its own; its owner seeds it once from the wall clock.
class RandomUtility {
public:
    explicit RandomUtility(int seed) : rnd_(seed) {}

    /// min + (max - min) * u with u uniform in [0, 1).
    float Range(float min, float max) { return min + (max - min) * rnd_.NextFloat(); }
    /// Uniform in [min, max), max excluded; min when the range is empty.
    int Range(int min, int max) { return rnd_.Range(min, max); }
    /// A point on the segment between the two corners: one t in [0, 1) for all three components.
    glm::vec3 Range(const glm::vec3& min, const glm::vec3& max) { return min + (max - min) * rnd_.NextFloat(); }

private:
    eng::Random rnd_;
};

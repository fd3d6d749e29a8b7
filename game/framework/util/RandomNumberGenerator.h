#pragma once

#include "engine/core/Random.h"

/// Uniform float and integer ranges over a generator of its own (the pitch of gatherable hit sounds draws here).
/// One instance is shared by its callers; its owner seeds it once from the wall clock. Draws happen whether or
/// not a sound is heard, so a silent run follows the same sequence as a loud one.
class RandomNumberGenerator {
public:
    explicit RandomNumberGenerator(int seed) : random_(seed) {}

    /// min + (max - min) * u with u uniform in [0, 1).
    float GetRandomFloat(float min, float max) { return min + (max - min) * random_.NextFloat(); }
    /// Uniform in [min, max), max excluded; min when the range is empty.
    int GetRandomInt(int min, int max) { return random_.Range(min, max); }

private:
    eng::Random random_;
};

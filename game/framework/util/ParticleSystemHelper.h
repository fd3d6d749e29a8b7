#pragma once

#include "engine/anim/ParticleEffect.h"

#include <vector>

/// Shortcuts for particle effects; each does nothing for a missing effect.
class ParticleSystemHelper {
public:
    /// Makes the effect ready to be played later: it no longer plays when created, it is stopped (its particles
    /// cleared) and its object is active.
    static void InitFx(eng::ParticleEffect* particleSystem);
    static void InitFx(const std::vector<eng::ParticleEffect*>& particleSystems);
    static void PlayFx(eng::ParticleEffect* particleSystem);
    /// Ends emission in the effect and the effects below it; the live particles finish.
    static void StopFx(eng::ParticleEffect* particleSystem);
};

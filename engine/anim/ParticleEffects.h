#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Engine.h"

#include <vector>

namespace eng {

class ParticleEffect;

/// The particle effects of one engine, stepped once per frame in FramePhase::Particles by game time. Reach it with
/// eng::ParticleEffectsOf(engine).
class ParticleEffects {
public:
    static constexpr FramePhase kPhase = FramePhase::Particles;

    explicit ParticleEffects(Engine& engine) : engine_(engine) {}
    ParticleEffects(const ParticleEffects&) = delete;
    ParticleEffects& operator=(const ParticleEffects&) = delete;

    void Register(ParticleEffect& effect);
    void Step();

private:
    Engine& engine_;
    std::vector<Ref<ParticleEffect>> effects_;
};

ParticleEffects& ParticleEffectsOf(Engine& engine);

}  // namespace eng

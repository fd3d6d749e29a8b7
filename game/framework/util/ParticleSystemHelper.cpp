/*
 * Prepares, starts and stops particle effects. Stopping reaches the whole hierarchy of the
 * effect's object, while preparing and starting touch just the effect passed in.
 */
#include "game/framework/util/ParticleSystemHelper.h"

#include "engine/scene/GameObject.h"

void ParticleSystemHelper::InitFx(eng::ParticleEffect* particleSystem)
{
    if (particleSystem == nullptr) {
        return;
    }
    particleSystem->playOnCreate = false;
    particleSystem->Stop(/*clear=*/true);
    // Activated last, once the flag is off and the old particles are gone.
    particleSystem->GetGameObject().SetActive(true);
}

void ParticleSystemHelper::InitFx(const std::vector<eng::ParticleEffect*>& particleSystems)
{
    // A null entry is skipped by the single-effect overload, so the rest are still prepared.
    for (eng::ParticleEffect* particleSystem : particleSystems) {
        InitFx(particleSystem);
    }
}

void ParticleSystemHelper::PlayFx(eng::ParticleEffect* particleSystem)
{
    if (particleSystem != nullptr) {
        particleSystem->Play();
    }
}

void ParticleSystemHelper::StopFx(eng::ParticleEffect* particleSystem)
{
    if (particleSystem == nullptr) {
        return;
    }
    for (eng::ParticleEffect* effect : particleSystem->GetGameObject().GetComponentsInChildren<eng::ParticleEffect>(true)) {
        effect->Stop(/*clear=*/false);
    }
}

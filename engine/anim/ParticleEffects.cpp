/*
 * Holds weak entries for the effects of one engine and advances them by the frame's scaled delta.
 * An effect enters through Register when it is created and needs no call to leave: its entry is
 * dropped in Step once its Ref yields null.
 */
#include "engine/anim/ParticleEffects.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/tween/PerEngine.h"

#include <algorithm>

namespace eng {

ParticleEffects& ParticleEffectsOf(Engine& engine)
{
    return detail::PerEngine<ParticleEffects>(engine);
}

void ParticleEffects::Register(ParticleEffect& effect)
{
    Ref<ParticleEffect> ref(effect);
    if (std::find(effects_.begin(), effects_.end(), ref) == effects_.end()) {
        effects_.push_back(ref);
    }
}

void ParticleEffects::Step()
{
    const double dt = engine_.GetTime().DeltaTime();
    const std::size_t count = effects_.size();  // effects made by a stop callback start next frame
    // Listeners run inside effect->Step and may register more effects, which can reallocate the
    // vector, hence indices instead of iterators and erasing only after the loop.
    for (std::size_t i = 0; i < count; ++i) {
        ParticleEffect* effect = effects_[i].Get();
        if (effect != nullptr && effect->IsActiveAndEnabled() && effect->IsPlaying()) {
            effect->Step(dt);
        }
    }
    std::erase_if(effects_, [](const Ref<ParticleEffect>& ref) { return ref.Get() == nullptr; });
}

}  // namespace eng

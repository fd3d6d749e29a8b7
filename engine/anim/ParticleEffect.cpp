/*
 * Keeps the play state of one particle effect as a countdown; no particles are made here. Play
 * moves it to Emitting, Step runs the emission time out and then the fading time, and both the end
 * of fading and a clearing Stop pass through Finish. Disabled or stopped effects are not stepped,
 * as the loop in ParticleEffects skips them.
 */
#include "engine/anim/ParticleEffect.h"

#include "engine/anim/ParticleEffects.h"

#include <algorithm>

namespace eng {

void ParticleEffect::OnCreate()
{
    ParticleEffectsOf(GetEngine()).Register(*this);
    if (playOnCreate) {
        Play();
    }
}

void ParticleEffect::Play()
{
    if (phase_ == Phase::Emitting) {
        return;
    }
    phase_ = Phase::Emitting;
    emitted_ = 0.0;
}

void ParticleEffect::Stop(bool clear)
{
    if (phase_ == Phase::Stopped) {
        return;
    }
    if (clear) {
        Finish();
        return;
    }
    if (phase_ == Phase::Emitting) {
        phase_ = Phase::Fading;
        fadeLeft_ = std::max(0.0f, lifetime);
    }
}

void ParticleEffect::Finish()
{
    // The phase is set before the signal, so a listener already sees a stopped effect and may call
    // Play on it.
    phase_ = Phase::Stopped;
    onStopped_.Emit(*this);
}

void ParticleEffect::Step(double dt)
{
    if (phase_ == Phase::Emitting) {
        emitted_ += dt;
        if (loop || emitted_ < duration) {
            return;
        }
        // The part of the step after emission ended already counts toward the particles' lifetime.
        phase_ = Phase::Fading;
        // With duration 1, lifetime 1 and emitted_ at 1.25, 0.75 seconds remain; at 2.5 the result
        // is -0.5 and the check below finishes the effect in this same step.
        fadeLeft_ = std::max(0.0f, lifetime) - (emitted_ - std::max(0.0f, duration));
    } else if (phase_ == Phase::Fading) {
        fadeLeft_ -= dt;
    }
    if (phase_ == Phase::Fading && fadeLeft_ <= 0.0) {
        Finish();
    }
}

}  // namespace eng

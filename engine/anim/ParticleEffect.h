#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace eng {

/// A particle effect as the game logic sees it: a timer by game time. It emits for `duration` seconds (or without
/// end when looping); after emission ends, its last particles live `lifetime` seconds more, and then it stops and
/// tells OnStopped, once per play. Stepped once per frame after the animators; a disabled effect holds.
class ParticleEffect final : public Component {
public:
    float duration = 1.0f;     ///< seconds of emission per play
    bool loop = false;         ///< emits until stopped
    bool playOnCreate = true;  ///< starts playing when the component is created
    float lifetime = 1.0f;     ///< seconds the last particles live after emission ends

    template <class V>
    void Describe(V& v)
    {
        v("duration", duration);
        v("loop", loop);
        v("playOnCreate", playOnCreate);
        v("lifetime", lifetime);
    }

    /// Starts emitting; already emitting, nothing changes; while the last particles fade, emission starts again
    /// (and the effect does not stop in between).
    void Play();
    /// Ends emission and lets the live particles finish; with `clear`, they go at once and it stops now.
    void Stop(bool clear = false);
    /// Emitting, or particles still alive.
    bool IsPlaying() const { return phase_ != Phase::Stopped; }
    bool IsEmitting() const { return phase_ == Phase::Emitting; }

    Sink<void(ParticleEffect&)> OnStopped() { return onStopped_; }

protected:
    void OnCreate() override;

private:
    friend class ParticleEffects;
    enum class Phase { Stopped, Emitting, Fading };

    void Step(double dt);
    void Finish();

    Phase phase_ = Phase::Stopped;
    double emitted_ = 0.0;   ///< seconds of emission in this play
    double fadeLeft_ = 0.0;  ///< seconds until the last particles are gone
    Signal<void(ParticleEffect&)> onStopped_;
};

}  // namespace eng

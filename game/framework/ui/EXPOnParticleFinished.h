#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

/// Inside the experience star: when the star's particles stop, its points reach the player's level and the star
/// goes. Points of a star destroyed before that are never credited.
class EXPOnParticleFinished final : public eng::Component {
public:
    float expAmount = 1.0f;

    template <class V>
    void Describe(V& v)
    {
        v("expAmount", expAmount);
    }

    bool Credited() const { return credited_; }

protected:
    void OnStart() override;

private:
    void OnParticlesStopped();

    eng::ScopedConnection stopped_;
    bool credited_ = false;
};

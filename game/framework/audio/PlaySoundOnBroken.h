#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "game/framework/audio/PlaySoundOn.h"
#include "game/park/rides/AttractionController.h"

/// Plays its clip when the ride breaks down.
class PlaySoundOnBroken final : public PlaySoundOn {
public:
    /// Authored, else the one on this object, taken at creation.
    eng::Ref<AttractionController> attraction;

    template <class V>
    void Describe(V& v)
    {
        DescribeClip(v);
        v("attraction", attraction);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::ScopedConnection broken_;
};

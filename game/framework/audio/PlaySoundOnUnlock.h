#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "game/framework/audio/PlaySoundOn.h"
#include "game/progression/unlocks/UnlockableController.h"

/// Plays its clip when the unlockable unlocks.
class PlaySoundOnUnlock final : public PlaySoundOn {
public:
    /// Authored, else the one on this object, taken at creation.
    eng::Ref<UnlockableController> unlockable;

    template <class V>
    void Describe(V& v)
    {
        DescribeClip(v);
        v("unlockable", unlockable);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::ScopedConnection unlocked_;
};

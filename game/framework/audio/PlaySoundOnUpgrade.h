#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "game/framework/audio/PlaySoundOn.h"
#include "game/progression/unlocks/UpgradableController.h"

/// Plays its clip when the upgradable levels up.
class PlaySoundOnUpgrade final : public PlaySoundOn {
public:
    /// Authored, else the one on this object, taken at creation.
    eng::Ref<UpgradableController> upgradable;

    template <class V>
    void Describe(V& v)
    {
        DescribeClip(v);
        v("upgradable", upgradable);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::ScopedConnection levelUp_;
};

#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "game/progression/unlocks/UnlockableController.h"

/// The experience a park object rewards when it unlocks: a star carrying `expEarned` points, credited when it lands.
class EXPUnlockReward final : public eng::Component {
public:
    /// Authored, else the nearest one on this object or above it, taken at creation.
    eng::Ref<UnlockableController> unlockable;
    int expEarned = 0;  ///< points; the new-ride screen shows them as "+{0}"

    template <class V>
    void Describe(V& v)
    {
        v("unlockable", unlockable);
        v("expEarned", expEarned);
    }

    int EXPEarned() const { return expEarned; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Reward();

    eng::ScopedConnection unlocked_;
};

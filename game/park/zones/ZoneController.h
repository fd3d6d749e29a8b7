#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/progression/unlocks/UnlockableController.h"


/// One park zone. So far it answers whether it is open: the zone is unlocked when its own unlockable is.
class ZoneController final : public eng::Component {
public:
    eng::Ref<UnlockableController> unlockable;  ///< the zone's own price; authored, else the one on its object

    template <class V>
    void Describe(V& v)
    {
        v("unlockable", unlockable);
    }

    /// The zone's own unlockable is unlocked.
    bool Unlocked() const;

protected:
    void OnCreate() override;
};

#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <vector>

#include "game/progression/unlocks/UnlockableController.h"

/// Scenery that follows how many of its zones are unlocked: with u unlocked, the object at u - 1 (at least 0) is
/// shown and every other one hidden; with more unlocked zones than objects, none is shown.
class ZoneStatesController final : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> states;
    std::vector<eng::Ref<UnlockableController>> zonesUnlockables;

    template <class V>
    void Describe(V& v)
    {
        v("states", states);
        v("zonesUnlockables", zonesUnlockables);
    }

    void UpdateStates();

protected:
    void OnEnable() override;
    void OnDisable() override { unlocks_.clear(); }
    void OnStart() override { UpdateStates(); }

private:
    std::vector<eng::ScopedConnection> unlocks_;
};

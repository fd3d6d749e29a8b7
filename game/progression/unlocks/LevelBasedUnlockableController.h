#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace IdleFramework {
class LevelController;
}

/// A level gate: keeps a park object (usually its pay area and cost label) behind a locked look until the player
/// reaches `requiredLevel`, and opens it the moment the level changes to it.
class LevelBasedUnlockableController : public eng::Component {
public:
    int requiredLevel = 0;                    ///< the player level that opens the gate, counted from 0
    eng::Ref<eng::GameObject> lockedState;    ///< shown while closed; may be absent
    eng::Ref<eng::GameObject> unlockedState;  ///< shown while open; may be absent
    bool unlocked = false;                    ///< the previewed state of authoring tools; play ignores it

    template <class V>
    void Describe(V& v)
    {
        v("requiredLevel", requiredLevel);
        v("lockedState", lockedState);
        v("unlockedState", unlockedState);
        v("unlocked", unlocked);
    }

    int RequiredLevel() const { return requiredLevel; }
    /// False without a player level in the scene; otherwise whether the player's level has reached the gate's.
    bool IsUnlocked() const;
    bool Unlocked() const { return IsUnlocked(); }
    /// Shows the look that matches IsUnlocked().
    virtual void UpdateState(bool instant);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static IdleFramework::LevelController* PlayerLevel();

    eng::ScopedConnection levelChanged_;
};

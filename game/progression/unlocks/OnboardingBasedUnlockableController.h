#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>

/// A tutorial gate: keeps a park object behind a locked look until the tutorial has reached `milestone`.
class OnboardingBasedUnlockableController : public eng::Component {
public:
    std::string milestone;                    ///< the tutorial's milestone tag
    eng::Ref<eng::GameObject> lockedState;    ///< shown while closed; may be absent
    eng::Ref<eng::GameObject> unlockedState;  ///< shown while open; may be absent
    bool unlocked = false;                    ///< the previewed state of authoring tools; play ignores it

    template <class V>
    void Describe(V& v)
    {
        v("milestone", milestone);
        v("lockedState", lockedState);
        v("unlockedState", unlockedState);
        v("unlocked", unlocked);
    }

    const std::string& Milestone() const { return milestone; }
    /// Whether the tutorial has reached the milestone. A scene without a tutorial has nothing to wait for: open.
    bool IsUnlocked() const;
    bool Unlocked() const { return IsUnlocked(); }
    /// Shows the look that matches IsUnlocked().
    virtual void UpdateState(bool instant);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::ScopedConnection milestoneReached_;
};

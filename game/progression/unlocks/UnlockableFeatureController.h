#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

class UnlockableController;

/// A park feature that opens once other objects are bought: all of them (`And`) or any of them (`Or`). It shows
/// `unlockedState` while open and `lockedState` while closed, and re-evaluates one frame after a watched object
/// unlocks, so the unlocking object's own listeners have finished first.
class UnlockableFeatureController : public eng::Component {
public:
    enum class SelectionMode { And = 0, Or = 1 };

    std::vector<eng::Ref<UnlockableController>> unlockables;  ///< the watched objects
    SelectionMode mode = SelectionMode::And;
    eng::Ref<eng::GameObject> lockedState;    ///< shown while closed; may be absent
    eng::Ref<eng::GameObject> unlockedState;  ///< shown while open; nothing is evaluated without it
    bool autoDetect = false;                  ///< authored; nothing reads it
    unsigned autoDetectLayerMask = 0;         ///< authored; nothing reads it

    template <class V>
    void Describe(V& v)
    {
        v("unlockables", unlockables);
        v("mode", mode);
        v("lockedState", lockedState);
        v("unlockedState", unlockedState);
        v("autoDetect", autoDetect);
        v("autoDetectLayerMask", autoDetectLayerMask);
    }

    /// The last result: true while the feature is open.
    bool Unlocked() const { return unlocked_; }
    /// The callbacks the scene binds to a change of the result.
    eng::Sink<void()> onChange() { return onChange_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void Unlockable_OnUnlock(UnlockableController& sender);
    eng::Routine EvaluateNextFrame();
    void Evaluate();

    bool unlocked_ = false;
    eng::Signal<void()> onChange_;
    std::vector<eng::ScopedConnection> subscriptions_;
};

/// Scenes may name the mode ("And", "Or") or give its number.
constexpr std::array<std::pair<UnlockableFeatureController::SelectionMode, std::string_view>, 2> EnumNames(
    UnlockableFeatureController::SelectionMode*)
{
    return {{{UnlockableFeatureController::SelectionMode::And, "And"},
             {UnlockableFeatureController::SelectionMode::Or, "Or"}}};
}

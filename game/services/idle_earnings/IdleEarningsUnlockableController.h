#pragma once

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/services/idle_earnings/IdleEarningsPresenter.h"

#include <string>
#include <string_view>
#include <vector>

namespace Bexfield::InternalDevelopment::IdleEarnings::Scripts::Unlockables {

/// The unlockable of an idle-earnings delivery station. It pays and unlocks like any other unlockable, and it is
/// listed while it exists so that other parts of the park can find a station's unlockable by its resource id.
class IdleEarningsUnlockableController : public UnlockableController {
public:
    std::string resourceId;  ///< the station's resource id ("wood", "iron", ...)
    eng::Ref<IdleEarningsPresenter> idleEarningsPresenter;  ///< the station itself, under the bought look
    eng::Ref<eng::GameObject> arrowUnlockingTransform;      ///< where the tutorial points while it is for sale

    template <class V>
    void Describe(V& v)
    {
        DescribeUnlockable(v);
        v("resourceId", resourceId);
        v("IdleEarningsPresenter", idleEarningsPresenter);
        v("ArrowUnlockingTransform", arrowUnlockingTransform);
    }

    IdleEarningsPresenter* Presenter() const { return idleEarningsPresenter.Get(); }
    /// Bought in this run (not loaded as bought from the save).
    bool UnlockedThisRun() const { return unlockedThisRun_; }
    void Unlock() override;

    /// Every such unlockable that exists in the running engine, in the order they were created.
    static std::vector<IdleEarningsUnlockableController*> Controllers();
    /// The first listed unlockable whose resource id is `id`, or null.
    static IdleEarningsUnlockableController* GetIdleUnlockableControllerById(std::string_view id);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool unlockedThisRun_ = false;
    // The list holds handles, not pointers: a station destroyed without its destruction hook (its engine went
    // away first) reads as gone instead of dangling.
    static inline std::vector<eng::Ref<IdleEarningsUnlockableController>> controllers_;
};

}  // namespace Bexfield::InternalDevelopment::IdleEarnings::Scripts::Unlockables

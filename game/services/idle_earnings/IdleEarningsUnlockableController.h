#pragma once

#include "engine/core/Object.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <string>
#include <string_view>
#include <vector>

namespace Bexfield::InternalDevelopment::IdleEarnings::Scripts::Unlockables {

/// The unlockable of an idle-earnings delivery station. It pays and unlocks like any other unlockable, and it is
/// listed while it exists so that other parts of the park can find a station's unlockable by its resource id.
class IdleEarningsUnlockableController : public UnlockableController {
public:
    std::string resourceId;  ///< the station's resource id ("wood", "iron", ...)

    template <class V>
    void Describe(V& v)
    {
        DescribeUnlockable(v);
        v("resourceId", resourceId);
    }

    /// Every such unlockable that exists in the running engine, in the order they were created.
    static std::vector<IdleEarningsUnlockableController*> Controllers();
    /// The first listed unlockable whose resource id is `id`, or null.
    static IdleEarningsUnlockableController* GetIdleUnlockableControllerById(std::string_view id);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // The list holds handles, not pointers: a station destroyed without its destruction hook (its engine went
    // away first) reads as gone instead of dangling.
    static inline std::vector<eng::Ref<IdleEarningsUnlockableController>> controllers_;
};

}  // namespace Bexfield::InternalDevelopment::IdleEarnings::Scripts::Unlockables

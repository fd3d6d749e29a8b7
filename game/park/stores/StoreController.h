#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"

class CustomerTaskController;
class UnlockableController;

/// A food store as the ride release sees it: whether it is open (its unlockable on the same object), its service
/// point, and the chance that a released rider goes there.
class StoreController : public eng::Component {
public:
    int chanceToGoToStore = 100;  ///< percent
    eng::Ref<CustomerTaskController> taskController;

    template <class V>
    void Describe(V& v)
    {
        v("chanceToGoToStore", chanceToGoToStore);
        v("taskController", taskController);
    }

    bool Unlocked() const;
    /// Unlocked, with a queue that has room.
    bool CanTakeCustomer() const;
};

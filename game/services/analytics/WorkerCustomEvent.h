#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"

class CustomEventsID;
class UnlockableController;

/// Reports the hiring of a worker: the unlock of `unlockable` (the one on its own object when not set) goes out as
/// "itemUnlocked" under the id of `eventsID`.
class WorkerCustomEvent final : public eng::Component {
public:
    eng::Ref<UnlockableController> unlockable;
    eng::Ref<CustomEventsID> eventsID;

    template <class V>
    void Describe(V& v)
    {
        v("unlockable", unlockable);
        v("eventsID", eventsID);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::ScopedConnection unlocked_;
};

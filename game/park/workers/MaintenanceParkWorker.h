#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "game/park/workers/Worker.h"

class AttractionController;
class MaintenanceWorkerStationController;

/// A mechanic: walks the park's waypoints to a broken ride's repair area and works there until the ride runs again.
class MaintenanceParkWorker final : public Worker {
public:
    static constexpr const char* kFixing = "Fixing";

    eng::Ref<MaintenanceWorkerStationController> maintenance;  ///< its station

    template <class V>
    void Describe(V& v)
    {
        Worker::Describe(v);
        v("maintenance", maintenance);
    }

    AttractionController* Attraction() const { return attractionController_.Get(); }
    /// Takes `ride` when it holds none and `ride` is not null; true when it took it. A ride it holds already is kept.
    bool TryAssignRide(AttractionController* ride);
    /// While its ride is broken and standing, nothing. Once it runs again, or has burned down (only a rebuild brings
    /// it back), the work is over: not fixing, the ride forgotten, idle.
    void TryRemoveRide();
    /// To its ride.
    void SendWorkerToDoTask() override;

private:
    eng::Ref<AttractionController> attractionController_;
};

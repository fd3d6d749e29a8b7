#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

#include <vector>

class AttractionController;
class StoreController;
class ToiletController;
class UnlockableController;
class Worker;

/// Where a group of hired workers waits, and the dispatcher that gives them jobs: every frame it looks for work of
/// its kind and sends a free worker to it. Its workers are those below it unless the scene lists them.
class WorkerStationController : public eng::Component {
public:
    std::vector<eng::Ref<Worker>> workers;

    template <class V>
    void Describe(V& v)
    {
        DescribeStation(v);
    }

    UnlockableController* Unlockable() const { return unlockable_.Get(); }
    /// Hands out the work that waits; the base has none.
    virtual bool SendWorkerToWork() { return true; }
    /// The first listed worker that is hired and idle, or null.
    virtual Worker* FindFreeWorker();
    /// Never raised.
    eng::Sink<void()> OnDutyCall() { return onDutyCall_; }

protected:
    template <class V>
    void DescribeStation(V& v)
    {
        v("workers", workers);
    }

    void OnCreate() override;
    void OnEnable() final;
    void OnDisable() final;
    void OnUpdate() override;
    /// Unlocks the station's unlockable once it is paid for; stations with listeners of their own replace it.
    virtual void StationEnabled();
    virtual void StationDisabled();
    /// Creation work of the station kinds, after the station's own.
    virtual void StationCreated() {}
    /// The park objects a station serves are looked for again once a stage has loaded (its objects came with it).
    virtual void CollectJobs() {}

private:
    eng::Ref<UnlockableController> unlockable_;
    eng::Signal<void()> onDutyCall_;
    eng::ScopedConnection costPaid_;
    eng::ScopedConnection stageLoaded_;
};

/// Sends store workers to the park's food stores that have run out.
class StoreWorkerStationController final : public WorkerStationController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeStation(v);
    }

    int EmptyStoreCount() const { return static_cast<int>(emptyStores_.size()); }
    /// Every store that is open, has storage and is empty gets a free worker, while there are free workers.
    bool SendWorkerToWork() override;
    /// As the base, but each worker looked at whose store is full is first told to let it go.
    Worker* FindFreeWorker() override;
    /// Lists the store of `sender`'s object when its storage holds nothing. Nothing connects it: every store of
    /// the scene is listed at creation.
    void Store_AddStoreToStation(StoreController& store);
    void AddToEmptyStores(eng::Component& sender);

protected:
    void StationCreated() override;
    void CollectJobs() override;

private:
    std::vector<eng::Ref<StoreController>> emptyStores_;
    std::vector<eng::ScopedConnection> stockEmpty_;
};

/// Sends cleaning workers to dirty rest rooms first, then to sickness messes.
class CleaningWorkerStationController final : public WorkerStationController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeStation(v);
    }

    const std::vector<eng::Ref<ToiletController>>& DirtyToilets() const { return dirtyToilets_; }
    bool SendWorkerToWork() override;
    /// Lists the rest room once.
    void AddToDirtyToilets(ToiletController& toilet);

protected:
    /// Listens to every rest room of the scene, inactive ones included; it does not unlock its unlockable.
    void StationEnabled() override;
    void StationDisabled() override;
    void CollectJobs() override;

private:
    std::vector<eng::Ref<ToiletController>> dirtyToilets_;
    std::vector<eng::ScopedConnection> toiletDirty_;
};

/// Sends mechanics to broken rides, oldest breakdown first.
class MaintenanceWorkerStationController final : public WorkerStationController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeStation(v);
    }

    const std::vector<eng::Ref<AttractionController>>& BrokenAttractions() const { return brokenAttractions_; }
    /// The first listed ride goes to a free mechanic, and leaves the list once the mechanic has taken it; a
    /// mechanic still holding a ride is sent back to that one.
    bool SendWorkerToWork() override;
    /// Lists the ride once.
    void AddBrokenAttraction(AttractionController& ride);

protected:
    /// Listens to every ride of the scene, inactive ones included; it does not unlock its unlockable.
    void StationEnabled() override;
    void StationDisabled() override;
    void CollectJobs() override;

private:
    std::vector<eng::Ref<AttractionController>> brokenAttractions_;
    std::vector<eng::ScopedConnection> rideBroken_;
};

#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/GameObject.h"
#include "game/park/workers/Worker.h"

class PukeController;
class ToiletController;

/// Cleans dirty rest rooms and sickness messes, mop in hand while it works.
class CleaningWorker final : public Worker {
public:
    static constexpr const char* kCleaning = "Cleaning";

    eng::Ref<eng::GameObject> mop;  ///< the mop model, shown while cleaning

    template <class V>
    void Describe(V& v)
    {
        Worker::Describe(v);
        v("mop", mop);
    }

    ToiletController* CurrentToiletController() const { return currentToilet_.Get(); }
    PukeController* CurrentPuke() const { return currentPuke_.Get(); }
    /// It holds a rest room or a mess to clean.
    bool HasJob() const { return CurrentToiletController() != nullptr || CurrentPuke() != nullptr; }

    /// False when it holds a rest room already or `toilet` is null; else it takes it.
    bool TryAssignToilet(ToiletController* toilet);
    /// False when it holds a mess already or `puke` is null; else it takes it.
    bool TryAssignPuke(PukeController* puke);
    /// When its rest room is clean: idle, and the rest room forgotten. A rest room still dirty stays its job.
    void TryRemoveToilet();
    /// When its mess still lies: forgotten, and idle.
    void TryRemovePuke();
    /// To its rest room, else to its mess.
    void SendWorkerToDoTask() override;
    /// The "Cleaning" pose and the mop follow `isCleaning`.
    void Cleaning(bool isCleaning);

protected:
    void WorkerCreated() override;

private:
    eng::Ref<ToiletController> currentToilet_;
    eng::Ref<PukeController> currentPuke_;
};

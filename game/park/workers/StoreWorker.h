#pragma once

#include "engine/core/Object.h"
#include "game/park/workers/Worker.h"

class StoreController;

/// Carries food from the park's supplier to an empty food store until the store is full.
class StoreWorker final : public Worker {
public:
    template <class V>
    void Describe(V& v)
    {
        Worker::Describe(v);
    }

    StoreController* CurrentStoreController() const { return currentStoreController_.Get(); }
    /// False when it has a store already, or `store` is null or not empty; else it takes the store.
    bool TryAssignStore(StoreController* store);
    /// When its store's storage has stock: it forgets the store and goes idle.
    void TryRemoveStore();
    /// To the supplier.
    void SendWorkerToDoTask() override;

private:
    eng::Ref<StoreController> currentStoreController_;
};

#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/util/SceneSingleton.h"

#include <vector>

class Customer;
class StageManager;
class StoreController;

/// The stage's food stores, in scene order, filled at every stage load; sends released riders to the first open
/// store with room.
class StoreManager final : public SceneSingleton<StoreManager> {
public:
    template <class V>
    void Describe(V& /*v*/)
    {}

    std::vector<eng::Ref<StoreController>> stores;

    /// The store roll: false without an open store with room; else an integer in 1..99 above 100 minus the store's
    /// chance.
    bool WillCustomerGoToStore();
    /// Puts the customer in line at the first open store with room; false when there is none.
    bool AssignCustomerToStore(Customer& customer);
    /// Replaces the list with every store of the scene, inactive ones included.
    void CollectStores();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    StoreController* FirstAvailable() const;
    eng::ScopedConnection stageLoaded_;
};

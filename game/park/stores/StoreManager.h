#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/util/SceneSingleton.h"

#include <vector>

class Customer;
class StageManager;
class StoreController;
class StoreSupplierController;

/// The stage's food stores, in scene order, and its food supplier, filled at every stage load; sends released
/// riders to the first open store with room.
class StoreManager final : public SceneSingleton<StoreManager> {
public:
    float chanceToGoToStore = 100.0f;  ///< percent

    template <class V>
    void Describe(V& v)
    {
        v("chanceToGoToStore", chanceToGoToStore);
    }

    std::vector<eng::Ref<StoreController>> stores;
    eng::Ref<StoreSupplierController> supplierController;

    const std::vector<eng::Ref<StoreController>>& Stores() const { return stores; }
    StoreSupplierController* SupplierController() const { return supplierController.Get(); }

    /// The store roll: false without an open store with room; else a whole percent in 1..100 passes when it is
    /// above 100 minus the chance, so a chance of c percent passes c times in a hundred.
    bool WillCustomerGoToStore();
    /// Puts the customer in line at the first open store with room; false when there is none.
    bool AssignCustomerToStore(Customer& customer);
    /// The first open store whose queue has room, or null.
    StoreController* GetAvailableStore() const;
    /// The first open store without stock, or null.
    StoreController* FindEmptyStore() const;
    /// Replaces the lists with every store and the first supplier of the scene, inactive ones included.
    void CollectStores();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::ScopedConnection stageLoaded_;
};

/// A roll of a whole percent in 1..100 against a chance in percent: true c times in a hundred.
bool RollChance(float chancePercent);

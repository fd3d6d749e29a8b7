#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/util/Singleton.h"
#include "game/park/spa/ServiceType.h"

#include <vector>

class BaseSpaServiceController;
class Customer;

/// The spa's service tables, collected at every stage load.
class SpaServicesManager final : public Singleton<SpaServicesManager> {
public:
    std::vector<eng::Ref<BaseSpaServiceController>> serviceControllers;

    template <class V>
    void Describe(V& /*v*/)
    {}

    /// The first free table takes the customer, who goes to it; false when every table is taken.
    bool AssignCustomerToTable(Customer& customer);
    int GetNumberOfTablesUnlocked() const;
    /// One of the services, never None.
    ::ServiceType GetRandomServiceType() const;
    /// Replaces the list with every table of the scene, inactive ones included.
    void CollectTables();

protected:
    void OnCreate() override;

private:
    eng::ScopedConnection stageLoaded_;
};

/*
 * Keeps a list of the scene's spa tables and hands customers to them. The list is refilled at each
 * stage load, and assignment walks it in order, so earlier tables fill first.
 */
#include "game/park/spa/SpaServicesManager.h"

#include "game/framework/stage/StageManager.h"
#include "game/framework/util/EnumExtensions.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/spa/BaseSpaServiceController.h"

#include <algorithm>

void SpaServicesManager::OnCreate()
{
    if (StageManager* stage = StageManager::Instance()) {
        stageLoaded_ = stage->OnStageLoaded().Connect([this](StageManager&) { CollectTables(); });
    }
}

void SpaServicesManager::CollectTables()
{
    // Cleared first, so a later stage load does not list tables twice or keep those of the
    // previous stage.
    serviceControllers.clear();
    for (BaseSpaServiceController* table : GetEngine().FindObjectsOfType<BaseSpaServiceController>(true)) {
        serviceControllers.emplace_back(table);
    }
}

bool SpaServicesManager::AssignCustomerToTable(Customer& customer)
{
    for (const eng::Ref<BaseSpaServiceController>& ref : serviceControllers) {
        BaseSpaServiceController* table = ref.Get();
        if (table == nullptr || table->IsOccupied()) {
            continue;
        }
        // The table is taken before the state changes, so it already counts as occupied when the
        // customer enters its new state.
        table->AssignCustomer(customer);
        customer.SwitchState<CustomerGoToServiceState>();
        return true;
    }
    return false;
}

int SpaServicesManager::GetNumberOfTablesUnlocked() const
{
    // A reference whose table is gone reads as null and is not counted.
    return static_cast<int>(std::count_if(serviceControllers.begin(), serviceControllers.end(), [](const auto& ref) {
        const BaseSpaServiceController* table = ref.Get();
        return table != nullptr && table->Unlocked();
    }));
}

::ServiceType SpaServicesManager::GetRandomServiceType() const
{
    return EnumExtensions::GetRandomEnumValue<::ServiceType>(kServiceTypes, 1, GetEngine().Clock());
}

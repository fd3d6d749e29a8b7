#include "game/park/restrooms/ToiletManager.h"

#include "engine/scene/Engine.h"
#include "game/framework/stage/StageManager.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/park/restrooms/ToiletController.h"

void ToiletManager::OnEnable()
{
    if (StageManager* stage = StageManager::Instance()) {
        stageLoaded_ = stage->OnStageLoaded().Connect([this](StageManager&) { CollectToilets(); });
    }
}

void ToiletManager::OnDisable()
{
    stageLoaded_.Reset();
}

void ToiletManager::CollectToilets()
{
    toilets.clear();
    for (ToiletController* toilet : GetEngine().FindObjectsOfType<ToiletController>(true)) {
        toilets.emplace_back(toilet);
    }
}

ToiletController* ToiletManager::FirstAvailable() const
{
    for (const eng::Ref<ToiletController>& ref : toilets) {
        if (ToiletController* toilet = ref.Get(); toilet != nullptr && toilet->CanTakeCustomer()) {
            return toilet;
        }
    }
    return nullptr;
}

bool ToiletManager::WillCustomerGoToBathroom()
{
    ToiletController* toilet = FirstAvailable();
    if (toilet == nullptr) {
        return false;
    }
    return GetEngine().SharedRandom().Range(1, 100) > 100 - toilet->chanceToGoToBathroom;
}

bool ToiletManager::AssignCustomerToToilet(Customer& customer)
{
    ToiletController* toilet = FirstAvailable();
    if (toilet == nullptr) {
        return false;
    }
    customer.RemoveTask();
    customer.RemoveHost();
    CustomerTaskController& task = *toilet->taskController.Get();
    customer.TryAssignTask(task);
    task.queueController->AddCustomer(customer);
    customer.SwitchState<CustomerQueueState>();
    return true;
}

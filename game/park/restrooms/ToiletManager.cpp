/*
 * Keeps the lists of rest rooms and messes and answers who can go where. Rest rooms are gathered
 * when the stage reports that it has loaded, while messes are added and removed by calls. The
 * searches walk a list from the front and return the first match, so list order is also priority.
 * The lists hold references that can outlive their objects, which is why the loops test each one
 * before use.
 */
#include "game/park/restrooms/ToiletManager.h"

#include "engine/scene/Engine.h"
#include "game/framework/stage/StageManager.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/park/restrooms/PukeController.h"
#include "game/park/restrooms/ToiletController.h"
#include "game/park/stores/StoreManager.h"

#include <algorithm>

void ToiletManager::OnEnable()
{
    // Without a StageManager at this moment nothing is connected, and the list fills only through
    // a direct call to CollectToilets.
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
    std::vector<ToiletController*> found = GetEngine().FindObjectsOfType<ToiletController>(true);
    // A scene order of A, B, C is listed as C, B, A, so C is offered first. A later load that also
    // finds D appends it at the end and leaves the earlier priority unchanged.
    std::reverse(found.begin(), found.end());
    for (ToiletController* toilet : found) {
        const bool listed =
            std::any_of(toilets.begin(), toilets.end(), [toilet](const auto& ref) { return ref.Get() == toilet; });
        if (!listed) {
            toilets.emplace_back(toilet);
        }
    }
    std::erase_if(toilets, [](const eng::Ref<ToiletController>& ref) { return !ref; });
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
    // Availability is tested first, so no chance is rolled when there is nowhere to go.
    return FirstAvailable() != nullptr && RollChance(chanceToGoToBathroom);
}

bool ToiletManager::AssignCustomerToToilet(Customer& customer)
{
    // The room is looked up afresh, as the earlier roll reserves nothing. The customer's state
    // changes only once the line has accepted it, so a false result leaves that state as it was.
    ToiletController* toilet = FirstAvailable();
    if (toilet == nullptr || !toilet->TakeIntoLine(customer)) {
        return false;
    }
    customer.SwitchState<CustomerQueueState>();
    return true;
}

ToiletController* ToiletManager::GetAvailableToilet(const CustomerTaskController* task) const
{
    for (const eng::Ref<ToiletController>& ref : toilets) {
        ToiletController* toilet = ref.Get();
        // Stricter than FirstAvailable: the room must be clean and unoccupied now, as the customer
        // is to walk in and not just queue.
        if (toilet != nullptr && toilet->IsClean() && toilet->Unlocked() && !toilet->IsOccupied() &&
            toilet->TicketController() == task) {
            return toilet;
        }
    }
    return nullptr;
}

ToiletController* ToiletManager::FindDirtyToilet() const
{
    for (const eng::Ref<ToiletController>& ref : toilets) {
        if (ToiletController* toilet = ref.Get(); toilet != nullptr && toilet->Unlocked() && !toilet->IsClean()) {
            return toilet;
        }
    }
    return nullptr;
}

void ToiletManager::AddPuke(PukeController& puke)
{
    const bool listed = std::any_of(pukes.begin(), pukes.end(), [&](const auto& ref) { return ref.Get() == &puke; });
    if (!listed) {
        // Appending keeps the oldest mess at the front, where GetPuke begins.
        pukes.emplace_back(&puke);
    }
}

void ToiletManager::RemovePuke(const PukeController& puke)
{
    // References to messes already destroyed are swept out in the same pass.
    std::erase_if(pukes, [&](const eng::Ref<PukeController>& ref) { return ref.Get() == &puke || !ref; });
}

PukeController* ToiletManager::GetPuke() const
{
    for (const eng::Ref<PukeController>& ref : pukes) {
        if (PukeController* puke = ref.Get()) {
            return puke;
        }
    }
    return nullptr;
}

int ToiletManager::PukeCount() const
{
    return static_cast<int>(std::count_if(pukes.begin(), pukes.end(), [](const auto& ref) { return ref.Get(); }));
}

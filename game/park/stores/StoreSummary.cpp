/*
 * Writes the state of the scene's stores as JSON. SummariseStores builds one entry per store and
 * lets SummariseCounter add the line and money values to it. Numbers fall back to zero when their
 * source is absent, while positions are left out, so a reader must test for those keys.
 */
#include "game/park/stores/StoreSummary.h"

#include "engine/scene/Engine.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/park/customers/HostController.h"
#include "game/park/rides/AttractionPaymentController.h"
#include "game/park/rides/BalconMoneyStackController.h"
#include "game/park/stores/StoreController.h"
#include "game/park/stores/StoreStorageController.h"
#include "game/park/stores/StoreSupplierController.h"

namespace {

// Three plain numbers in braces become a JSON array, [x, y, z].
nlohmann::json Position(const eng::Component& component)
{
    const glm::vec3 p = component.GetTransform().Position();
    return {p.x, p.y, p.z};
}

}  // namespace

void SummariseCounter(const CustomerTaskController* task, nlohmann::json& entry)
{
    const HostController* host = nullptr;
    if (task != nullptr) {
        for (const eng::Ref<HostController>& ref : task->hostControllers) {
            // Assigns and tests at once: the loop stops at the first live counter, and host ends
            // up null when every ref is empty.
            if ((host = ref.Get()) != nullptr) {
                break;
            }
        }
    }
    // The money is reached from counter to payment component to stack; a gap anywhere leaves stack
    // null, giving 0.0 waiting and no "moneyStack". Other counters of the same task are not looked
    // at.
    const auto* payment = host != nullptr ? host->GetGameObject().GetComponent<BalconPaymentController>() : nullptr;
    const BalconMoneyStackController* stack = payment != nullptr ? payment->stackController.Get() : nullptr;
    entry["moneyWaiting"] = stack != nullptr ? stack->MoneyWaiting() : 0.0;
    const CustomerQueueController* queue = task != nullptr ? task->queueController.Get() : nullptr;
    entry["queue"] = queue != nullptr ? queue->QueueSize() : 0;
    if (host != nullptr) {
        entry["counter"] = Position(*host);
    }
    if (stack != nullptr) {
        entry["moneyStack"] = Position(*stack);
    }
}

void SummariseStores(eng::Engine& engine, nlohmann::json& summary)
{
    // Passing true includes inactive stores, so locked ones whose objects are switched off are
    // listed too.
    std::vector<StoreController*> stores = engine.FindObjectsOfType<StoreController>(true);
    // Leaves before the key is created, so "stores" is absent rather than an empty array.
    if (stores.empty()) {
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const StoreController* store : stores) {
        const StoreStorageController* storage = store->StorageController();
        // Pairs that begin with a string make this an object, not an array of arrays. A store
        // without storage reports 0 for both stock and maximum.
        nlohmann::json entry = {{"name", store->GetGameObject().Name()},
                                {"unlocked", store->Unlocked()},
                                {"stock", storage != nullptr ? storage->CurrentAmount() : 0.0f},
                                {"maximum", storage != nullptr ? storage->MaxAmount() : 0.0f},
                                {"serving", store->IsServing()},
                                {"occupied", store->IsOccupied()}};
        SummariseCounter(store->TicketController(), entry);
        if (storage != nullptr) {
            entry["storage"] = Position(*storage);
        }
        // The supplier is searched for below the store's own object, so one placed elsewhere in
        // the scene is not reported.
        if (const auto* supplier = store->GetGameObject().GetComponentInChildren<StoreSupplierController>(true)) {
            entry["supplier"] = Position(*supplier);
        }
        // The entry is moved, not copied, and must not be used after this.
        list.push_back(std::move(entry));
    }
    summary["stores"] = std::move(list);
}

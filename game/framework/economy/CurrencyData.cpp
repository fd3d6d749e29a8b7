/*
 * Mirrors the controller's balance into the record and finds that controller on demand, caching it
 * until it is gone.
 */
#include "game/framework/economy/CurrencyData.h"

#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/IdleManager.h"

namespace IdleFramework {

void CurrencyData::Validate(CurrencyController& controller)
{
    TrySetProperty(amount, controller.Amount());
    // Announces only if the record is dirty; copying 5 over 5 does not make it so.
    Validate();
}

CurrencyController* CurrencyData::Currency()
{
    if (CurrencyController* cached = controller_.Get()) {
        return cached;
    }
    IdleManager* manager = IdleManager::Instance();
    if (manager == nullptr) {
        return nullptr;
    }
    controller_ = manager->GetCurrency(*this);
    return controller_.Get();
}

}  // namespace IdleFramework

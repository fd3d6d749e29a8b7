/*
 * Turns the spend events of the nearest unlockable into flying blocks and a haptic. The target is
 * looked up once at creation, and the connection lasts from enable to disable, so payments made
 * while this component is disabled have no effect here.
 */
#include "game/progression/unlocks/UnlockableSpendController.h"

#include "engine/core/Log.h"
#include "game/framework/audio/HapticsManager.h"
#include "game/progression/unlocks/SpendController.h"
#include "game/progression/unlocks/UnlockableController.h"

void UnlockableSpendController::OnCreate()
{
    controller_ = GetGameObject().GetComponentInParent<UnlockableController>(true);
    if (controller_.Get() == nullptr) {
        eng::log::Warn("[UnlockableSpendController] {} has no UnlockableController on it or above it; nothing flies",
                       GetGameObject().Name());
    }
}

void UnlockableSpendController::OnEnable()
{
    // Without a target nothing is connected, so the handler does not run.
    if (UnlockableController* controller = controller_.Get()) {
        spend_ = controller->OnSpend().Connect(
            [this](UnlockableController&, const CurrencyAmountEventArgs& e) { Controller_OnSpend(e); });
    }
}

void UnlockableSpendController::OnDisable()
{
    spend_.Reset();
}

void UnlockableSpendController::Controller_OnSpend(const CurrencyAmountEventArgs& e)
{
    if (e.amount.Value() > 0.0) {
        SpendController::FlyFromPlayer(GetGameObject(), e.amount);
    }
    // The haptics manager may be absent, in which case the blocks still fly.
    if (HapticsManager* haptics = HapticsManager::Instance()) {
        haptics->Light();
    }
}

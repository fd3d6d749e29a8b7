/*
 * Compares the number of unlocked zones with a threshold whenever a zone unlocks or a stage
 * starts, and shows or hides the counter's content to match. Enabling only connects the events, so
 * the content keeps its state until the first one arrives. A manager absent at that moment is not
 * followed until the next enable.
 */
#include "game/framework/ui/CurrencyViewVisibilityController.h"

#include "game/framework/stage/StageManager.h"
#include "game/framework/ui/CurrencyView.h"
#include "game/framework/util/ObjectExtensions.h"
#include "game/park/zones/ZoneManager.h"

void CurrencyViewVisibilityController::OnEnable()
{
    if (ZoneManager* zones = ZoneManager::Instance()) {
        zoneUnlocked_ = zones->OnZoneUnlocked().Connect([this] { CheckVisibility(); });
    }
    if (StageManager* stages = StageManager::Instance()) {
        stageStarted_ = stages->OnStageStarted().Connect([this](StageManager&) { CheckVisibility(); });
    }
}

void CurrencyViewVisibilityController::OnDisable()
{
    zoneUnlocked_.Reset();
    stageStarted_.Reset();
}

void CurrencyViewVisibilityController::CheckVisibility()
{
    CurrencyView* view = currencyView.Get();
    if (view == nullptr) {
        return;
    }
    const ZoneManager* zones = ZoneManager::Instance();
    const int open = zones != nullptr ? zones->ZonesUnlocked() : 0;  // no registry: no zone is open
    // With a threshold of 3, two open zones hide the content and three show it; a threshold of 0
    // shows it even without a zone manager. The view's autoHide switches the same object, so
    // whichever ran last decides.
    ObjectExtensions::ToggleActive(view->content.Get(), open >= zonesUnlocked);
}

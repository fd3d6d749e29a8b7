/*
 * Closes an offer as rewarded, hiding its object before the listeners are told.
 */
#include "game/services/offers/BoosterRVController.h"

void BoosterRVController::GiveRewards()
{
    wasIgnored = false;
    if (eng::GameObject* shown = content.Get()) {
        shown->SetActive(false);
    }
    RaiseRewardsGiven();
}

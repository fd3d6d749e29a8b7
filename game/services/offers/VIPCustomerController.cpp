/*
 * Pays out the VIP offer by making the visitor active before the announcement, so listeners that
 * start its ride find it already in the scene.
 */
#include "game/services/offers/VIPCustomerController.h"

#include "engine/scene/GameObject.h"
#include "game/park/customers/VIPParkCustomer.h"

void VIPCustomerController::GiveRewards()
{
    wasIgnored = false;
    if (eng::GameObject* shown = content.Get()) {
        shown->SetActive(false);
    }
    if (VIPParkCustomer* visitor = vipParkCustomer.Get()) {
        visitor->GetGameObject().SetActive(true);
    }
    RaiseRewardsGiven();
}

/*
 * Resolves the counter's service point by searching its parents for the store, so the counter must
 * sit beneath the store's object.
 */
#include "game/park/stores/StoreHostController.h"

#include "engine/scene/GameObject.h"
#include "game/park/stores/StoreController.h"

SingleCustomerServicePoint* StoreHostController::ServicePoint() const
{
    return GetGameObject().GetComponentInParent<StoreController>(true);
}

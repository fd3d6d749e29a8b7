/*
 * The base class reparents the block before its object is switched; a leaving block is switched on
 * whatever its state on arrival.
 */
#include "game/player/carrying/ResourceHiddenStackController.h"

void ResourceHiddenStackController::OnAddItem(ResourceController& item)
{
    ResourceStackController::OnAddItem(item);
    item.GetGameObject().SetActive(false);
}

void ResourceHiddenStackController::OnRemoveItem(ResourceController& item)
{
    ResourceStackController::OnRemoveItem(item);
    item.GetGameObject().SetActive(true);
}

/*
 * The base class reparents first, so the zero local position is relative to the container.
 */
#include "game/player/carrying/ResourceNullStackController.h"

void ResourceNullStackController::OnAddItem(ResourceController& item)
{
    ResourceStackController::OnAddItem(item);
    item.GetGameObject().SetActive(false);
    item.GetTransform().SetLocalPosition(glm::vec3(0.0f));
}

/*
 * Moves blocks into and out of the container's hierarchy, keeping their world pose both ways, so a
 * block stays where it is until a layout or flight moves it.
 */
#include "game/player/carrying/ResourceStackController.h"

#include "game/player/carrying/ResourceController.h"

eng::Transform& ResourceStackController::Container() const
{
    if (eng::GameObject* container = stackContainer.Get()) {
        return container->GetTransform();
    }
    return GetTransform();
}

void ResourceStackController::OnAddItem(ResourceController& item)
{
    item.GetTransform().SetParent(&Container(), true);
}

void ResourceStackController::OnRemoveItem(ResourceController& item)
{
    item.GetTransform().SetParent(nullptr, true);
}

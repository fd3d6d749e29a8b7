#include "game/park/zones/ZoneController.h"

#include "engine/scene/GameObject.h"

void ZoneController::OnCreate()
{
    if (!unlockable) {
        unlockable = GetGameObject().GetComponent<UnlockableController>();
    }
}

bool ZoneController::Unlocked() const
{
    const UnlockableController* own = unlockable.Get();
    return own != nullptr && own->Unlocked();
}

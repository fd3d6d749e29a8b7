#include "game/park/zones/ZoneController.h"

#include "engine/scene/GameObject.h"
#include "game/progression/unlocks/UnlockableController.h"

UnlockableController* ZoneController::Unlockable() const
{
    return GetGameObject().GetComponent<UnlockableController>();
}

bool ZoneController::Unlocked() const
{
    const UnlockableController* unlockable = Unlockable();
    return unlockable != nullptr && unlockable->Unlocked();
}

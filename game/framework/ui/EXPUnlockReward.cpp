/*
 * Listens to an UnlockableController while enabled and answers its unlock signal by asking
 * EXPManager for a star worth `expEarned`. The connection lasts from OnEnable to OnDisable, so an
 * unlock signalled in between two enabled spells rewards nothing.
 */
#include "game/framework/ui/EXPUnlockReward.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/ui/EXPManager.h"
#include "game/progression/unlocks/UnlockableController.h"

void EXPUnlockReward::OnCreate()
{
    // An authored reference wins over the search. It has to be settled before OnEnable, which
    // connects only to a target it already has.
    if (unlockable.Get() == nullptr) {
        unlockable = GetGameObject().GetComponentInParent<UnlockableController>();
    }
}

void EXPUnlockReward::OnEnable()
{
    if (UnlockableController* target = unlockable.Get()) {
        unlocked_ = target->OnUnlock().Connect([this](UnlockableController&) { Reward(); });
    }
}

void EXPUnlockReward::OnDisable()
{
    unlocked_.Reset();
}

void EXPUnlockReward::Reward()
{
    EXPManager* manager = EXPManager::Instance();
    if (manager == nullptr) {
        eng::log::Warn("[EXPUnlockReward] {}: no EXPManager in the scene; {} points are lost", GetGameObject().Name(),
                       expEarned);
        return;
    }
    manager->EarnExp(static_cast<float>(expEarned), &GetTransform());
}

/*
 * Holds its connection to the unlockable only between enable and disable, so an unlock while this
 * component is disabled makes no sound and is not caught up later.
 */
#include "game/framework/audio/PlaySoundOnUnlock.h"

#include "engine/scene/GameObject.h"
#include "game/progression/unlocks/UnlockableController.h"

void PlaySoundOnUnlock::OnCreate()
{
    if (unlockable.Get() == nullptr) {
        unlockable = GetGameObject().GetComponent<UnlockableController>();
    }
}

void PlaySoundOnUnlock::OnEnable()
{
    if (UnlockableController* target = unlockable.Get()) {
        unlocked_ = target->OnUnlock().Connect([this](UnlockableController&) { PlaySoundEffect(); });
    }
}

void PlaySoundOnUnlock::OnDisable()
{
    unlocked_.Reset();
}

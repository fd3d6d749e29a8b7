/*
 * Holds its connection to the upgradable only between enable and disable, so level-ups while this
 * component is disabled pass silently and are not replayed on enabling.
 */
#include "game/framework/audio/PlaySoundOnUpgrade.h"

#include "engine/scene/GameObject.h"
#include "game/progression/unlocks/UpgradableController.h"

void PlaySoundOnUpgrade::OnCreate()
{
    if (upgradable.Get() == nullptr) {
        upgradable = GetGameObject().GetComponent<UpgradableController>();
    }
}

void PlaySoundOnUpgrade::OnEnable()
{
    if (UpgradableController* target = upgradable.Get()) {
        levelUp_ = target->OnLevelUp().Connect([this] { PlaySoundEffect(); });
    }
}

void PlaySoundOnUpgrade::OnDisable()
{
    levelUp_.Reset();
}

/*
 * Plays the component's clip through the sound manager, silently skipping when either is missing.
 */
#include "game/framework/audio/PlaySoundOn.h"

#include "game/framework/audio/SoundManager.h"

void PlaySoundOn::PlaySoundEffect()
{
    if (clip_ == nullptr) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySound(clip_);
    }
}

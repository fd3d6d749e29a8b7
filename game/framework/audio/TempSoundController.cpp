/*
 * Guards a single temporary source, obtained from the sound manager, against being started twice.
 */
#include "game/framework/audio/TempSoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "game/framework/audio/SoundManager.h"

void TempSoundController::StartSound()
{
    // OnStart() comes through here too, so a sound already started by hand before then is not
    // doubled.
    if (clip == nullptr || audioSource_) {
        return;
    }
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) {
        return;
    }
    audioSource_ = sound->StartTempSound(clip, GetGameObject());
}

void TempSoundController::StartSound(std::shared_ptr<const eng::AudioClip> newClip)
{
    clip = std::move(newClip);
    StartSound();
}

void TempSoundController::EndSound()
{
    eng::AudioSource* source = audioSource_.Get();
    if (source == nullptr) {
        return;
    }
    GetEngine().Destroy(source->GetGameObject());
}

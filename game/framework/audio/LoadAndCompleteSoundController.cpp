/*
 * Runs a loading loop through the sound manager and holds a reference to its source; that
 * reference is the only record of whether a loop is running.
 */
#include "game/framework/audio/LoadAndCompleteSoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "game/framework/audio/SoundManager.h"

void LoadAndCompleteSoundController::StartSound()
{
    if (loadSound == nullptr || audioSource_) {
        return;
    }
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) {
        return;
    }
    audioSource_ = sound->StartLoadSound(loadSound);
}

void LoadAndCompleteSoundController::EndSound()
{
    eng::AudioSource* source = audioSource_.Get();
    if (source == nullptr) {
        return;
    }
    // Destroys the whole object that carries the source, not just the component.
    GetEngine().Destroy(source->GetGameObject());
    audioSource_.Reset();
}

void LoadAndCompleteSoundController::CompleteSound()
{
    if (!audioSource_) {
        return;
    }
    // The loop ends even when there is no completion sound to follow it.
    EndSound();
    if (completeSound == nullptr) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySound(completeSound);
    }
}

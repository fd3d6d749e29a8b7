/*
 * Routes sound requests either to three fixed sources or to sources created on demand, and keeps
 * two mute flags over them. A setter stores its flag, pushes both flags to the fixed sources and
 * marks the save dirty; a load stores and pushes but marks nothing. The calls that start temporary
 * sounds all end in StartTemp(), which reads the effects flag and volume once, so a later mute
 * does not reach a source already handed out.
 */
#include "game/framework/audio/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"

void SoundManager::OnCreate()
{
    EntitySaveSystem::SaveManager::AddListener(*this);
}

void SoundManager::PlaySound(std::shared_ptr<const eng::AudioClip> audioClip)
{
    eng::AudioSource* source = effectsSource_.Get();
    if (source == nullptr || audioClip == nullptr) {
        return;
    }
    source->PlayOneShot(std::move(audioClip));
}

void SoundManager::ChangeGlobalVolume(float volume)
{
    // The volume lives in the engine's mixer rather than in this class, and SaveState() does not
    // write it.
    eng::AudioMixerOf(GetEngine()).SetVolume(volume);
}

float SoundManager::GlobalVolume() const
{
    return eng::AudioMixerOf(GetEngine()).Volume();
}

void SoundManager::SetMuteMusic(bool mute)
{
    muteMusic_ = mute;
    ApplyMuteFlags();
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

void SoundManager::SetMuteEffects(bool mute)
{
    muteEffects_ = mute;
    ApplyMuteFlags();
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

void SoundManager::ApplyMuteFlags()
{
    if (eng::AudioSource* music = musicSource_.Get()) {
        music->mute = muteMusic_;
    }
    if (eng::AudioSource* effects = effectsSource_.Get()) {
        effects->mute = muteEffects_;
    }
    // The looping source follows the effects flag too, also after a load: a player who muted effects must not hear
    // a loop start after the next launch.
    if (eng::AudioSource* loop = effectsSourceLoop_.Get()) {
        loop->mute = muteEffects_;
    }
}

void SoundManager::StartLoopSoundDelayed(std::shared_ptr<const eng::AudioClip> clip, float delay)
{
    eng::AudioSource* source = effectsSourceLoop_.Get();
    if (source == nullptr || clip == nullptr) {
        return;
    }
    // Clips are compared by name, so two clip objects with the same name count as one sound. A
    // repeated call during the delay also returns here: after a start with 2 seconds, a second
    // call with 0 does not bring it forward.
    if (source->clip != nullptr && source->clip->Name() == clip->Name()) {
        return;  // already looping that sound: keep it going rather than restart it
    }
    source->clip = std::move(clip);
    source->PlayDelayed(delay);
}

void SoundManager::EndLoopSource()
{
    eng::AudioSource* source = effectsSourceLoop_.Get();
    if (source == nullptr) {
        return;
    }
    source->Stop();
    // Without this the name check in StartLoopSoundDelayed() would still match, and the same sound
    // could not be started again.
    source->clip = nullptr;
}

eng::AudioSource* SoundManager::StartTemp(std::shared_ptr<const eng::AudioClip> clip, eng::GameObject& object,
                                          bool loop, float delay)
{
    eng::AudioSource& source = object.AddComponent<eng::AudioSource>();
    const eng::AudioSource* effects = effectsSource_.Get();
    source.mute = muteEffects_;
    // Without an effects source the temporary sound plays at full volume.
    source.volume = effects != nullptr ? effects->volume : 1.0f;
    source.loop = loop;
    source.clip = std::move(clip);
    source.PlayDelayed(delay);
    return &source;
}

eng::AudioSource* SoundManager::StartTempOnChild(std::shared_ptr<const eng::AudioClip> clip, bool loop, float delay)
{
    // The name is read from the clip below and StartTemp() does not check for null, so an empty
    // clip has to be turned away before a child is created.
    if (clip == nullptr) {
        return nullptr;
    }
    eng::GameObject& child = GetEngine().CreateGameObject("Temp Sound " + clip->Name(), &GetTransform());
    return StartTemp(std::move(clip), child, loop, delay);
}

eng::AudioSource* SoundManager::StartTempSound(std::shared_ptr<const eng::AudioClip> clip)
{
    return StartTempOnChild(std::move(clip), false, 0.0f);
}

eng::AudioSource* SoundManager::StartTempSound(std::shared_ptr<const eng::AudioClip> clip, eng::GameObject& obj)
{
    if (clip == nullptr) {
        return nullptr;
    }
    return StartTemp(std::move(clip), obj, false, 0.0f);
}

eng::AudioSource* SoundManager::StartTempLoopSound(std::shared_ptr<const eng::AudioClip> clip)
{
    return StartTempOnChild(std::move(clip), true, 0.0f);
}

eng::AudioSource* SoundManager::StartTempLoopSoundDelayed(std::shared_ptr<const eng::AudioClip> clip, float delay)
{
    return StartTempOnChild(std::move(clip), true, delay);
}

eng::AudioSource* SoundManager::StartLoadSound(std::shared_ptr<const eng::AudioClip> clip)
{
    // Behaves exactly as StartTempLoopSound(): it loops without delay on a child of this object.
    return StartTempOnChild(std::move(clip), true, 0.0f);
}

void SoundManager::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    saveData.SetValue(kMuteMusicKey, muteMusic_);
    saveData.SetValue(kMuteEffectsKey, muteEffects_);
}

void SoundManager::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    // A save without these keys leaves both music and effects audible.
    muteMusic_ = saveData.GetValue<bool>(kMuteMusicKey, false);
    muteEffects_ = saveData.GetValue<bool>(kMuteEffectsKey, false);
    ApplyMuteFlags();
}

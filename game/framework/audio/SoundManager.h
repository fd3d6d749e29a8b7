#pragma once

#include "engine/audio/AudioClips.h"
#include "engine/core/Object.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/framework/util/Singleton.h"

#include <memory>

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace eng

/// The game's sound: the fixed sources (music, effects, looping effects), the coin clips, and the player's music and
/// effects mute flags, saved in the bag of the entity it sits on ("muteMusic", "muteEffects"). One-shot effects play
/// on the effects source; longer or looping sounds get a temporary source that copies the effects mute flag and
/// volume when it starts. A temporary source belongs to the caller, which destroys its object when the sound is to
/// end. Missing clips or sources make an operation do nothing.
class SoundManager final : public Singleton<SoundManager>, public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kMuteMusicKey = "muteMusic";
    static constexpr const char* kMuteEffectsKey = "muteEffects";

    template <class V>
    void Describe(V& v)
    {
        v("_musicSource", musicSource_);
        v("_effectsSource", effectsSource_);
        v("_effectsSourceLoop", effectsSourceLoop_);
        v("_coinSound", coinSound_);
        v("_coinSoundLoop", coinSoundLoop_);
    }

    const std::shared_ptr<const eng::AudioClip>& CoinSound() const { return coinSound_; }
    const std::shared_ptr<const eng::AudioClip>& CoinSoundLoop() const { return coinSoundLoop_; }
    bool MuteMusic() const { return muteMusic_; }
    bool MuteEffects() const { return muteEffects_; }

    /// Once on the effects source, over whatever it plays.
    void PlaySound(std::shared_ptr<const eng::AudioClip> audioClip);
    /// The listener's volume over every sound, 0..1.
    void ChangeGlobalVolume(float volume);
    float GlobalVolume() const;

    /// Flip the flag. The forms with `isOn` take the state of a control: muted when the control is off. Every
    /// toggle applies the flag to its sources and marks the save dirty, changed or not.
    void ToggleMusic() { SetMuteMusic(!muteMusic_); }
    void ToggleEffects() { SetMuteEffects(!muteEffects_); }
    void ToggleMusic(bool isOn) { SetMuteMusic(!isOn); }
    void ToggleEffects(bool isOn) { SetMuteEffects(!isOn); }

    /// The looping effects source takes the clip and plays it (after `delay` seconds), unless it already holds a
    /// clip of that name.
    void StartLoopSound(std::shared_ptr<const eng::AudioClip> clip) { StartLoopSoundDelayed(std::move(clip), 0.0f); }
    void StartLoopSoundDelayed(std::shared_ptr<const eng::AudioClip> clip, float delay);
    /// Stops the looping effects source and clears its clip.
    void EndLoopSource();

    // Temporary sources; each returns the new source (nullptr without a clip), which belongs to the caller.
    /// On a new child object; plays once.
    eng::AudioSource* StartTempSound(std::shared_ptr<const eng::AudioClip> clip);
    /// Added to `obj`; plays once.
    eng::AudioSource* StartTempSound(std::shared_ptr<const eng::AudioClip> clip, eng::GameObject& obj);
    /// On a new child object; loops.
    eng::AudioSource* StartTempLoopSound(std::shared_ptr<const eng::AudioClip> clip);
    eng::AudioSource* StartTempLoopSoundDelayed(std::shared_ptr<const eng::AudioClip> clip, float delay);
    /// The looping sound of an interaction that runs until it completes (a repair, a cleaning).
    eng::AudioSource* StartLoadSound(std::shared_ptr<const eng::AudioClip> clip);

    eng::AudioSource* MusicSource() const { return musicSource_.Get(); }
    eng::AudioSource* EffectsSource() const { return effectsSource_.Get(); }
    eng::AudioSource* EffectsSourceLoop() const { return effectsSourceLoop_.Get(); }

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

protected:
    void OnCreate() override;

private:
    void SetMuteMusic(bool mute);
    void SetMuteEffects(bool mute);
    void ApplyMuteFlags();
    /// A source on `object` that plays `clip` under the effects mute flag and volume as they are now.
    eng::AudioSource* StartTemp(std::shared_ptr<const eng::AudioClip> clip, eng::GameObject& object, bool loop,
                                float delay);
    eng::AudioSource* StartTempOnChild(std::shared_ptr<const eng::AudioClip> clip, bool loop, float delay);

    eng::Ref<eng::AudioSource> musicSource_;
    eng::Ref<eng::AudioSource> effectsSource_;
    eng::Ref<eng::AudioSource> effectsSourceLoop_;
    std::shared_ptr<const eng::AudioClip> coinSound_;
    std::shared_ptr<const eng::AudioClip> coinSoundLoop_;
    bool muteMusic_ = false;
    bool muteEffects_ = false;
};

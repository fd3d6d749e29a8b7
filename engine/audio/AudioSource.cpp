/*
 * Turns play and stop requests into voices of the engine's AudioMixer, remembering only the id of
 * the main clip's voice. Starting a sound needs an active, enabled component, while stopping and
 * the queries also cope with there being no mixer.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"

namespace eng {

void AudioSource::PlayDelayed(float delaySeconds)
{
    if (clip == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    AudioMixer& mixer = AudioMixerOf(GetEngine());
    // Stopping the old voice first makes a second Play restart the clip instead of layering it
    // over itself.
    mixer.Stop(mainVoice_);
    mainVoice_ = mixer.Start(*this, clip, /*main=*/true, delaySeconds, 1.0f);
    ++playCount_;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale)
{
    if (oneShot == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    AudioMixerOf(GetEngine()).Start(*this, std::move(oneShot), /*main=*/false, 0.0, volumeScale);
}

void AudioSource::Stop()
{
    if (AudioMixer* mixer = GetEngine().FindService<AudioMixer>()) {
        mixer->StopAll(*this);
    }
    mainVoice_ = 0;
}

bool AudioSource::IsPlaying() const
{
    const AudioMixer* mixer = GetEngine().FindService<AudioMixer>();
    return mixer != nullptr && mixer->IsActive(mainVoice_);
}

double AudioSource::Time() const
{
    const AudioMixer* mixer = GetEngine().FindService<AudioMixer>();
    return mixer != nullptr ? mixer->Position(mainVoice_) : 0.0;
}

void AudioSource::OnEnable()
{
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable()
{
    Stop();
}

}  // namespace eng

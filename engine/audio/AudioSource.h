#pragma once

#include "engine/audio/AudioClips.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace eng {

class AudioClip;

/// Plays clips on its object: its own clip (Play, PlayDelayed; looping while `loop` is set) and any number of
/// overlapping one-shots. Volume, pitch and mute apply at once to everything it plays, one-shots included.
/// Disabling or destroying it stops all of its sound. Delays count in sound time, which runs on while the game is
/// frozen.
class AudioSource final : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  ///< 0..1
    float pitch = 1.0f;   ///< playback speed; 2 is an octave up
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;  ///< plays its clip whenever it is enabled

    template <class V>
    void Describe(V& v)
    {
        v("clip", clip);
        v("volume", volume);
        v("pitch", pitch);
        v("mute", mute);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
    }

    /// Plays `clip` from its start (restarting it when it plays). Nothing without a clip or while disabled.
    void Play() { PlayDelayed(0.0f); }
    void PlayDelayed(float delaySeconds);
    /// Plays `oneShot` once over whatever plays, at `volumeScale` times the volume.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    /// Stops its clip and every one-shot.
    void Stop();

    /// Its clip plays, or waits out its delay (one-shots do not count).
    bool IsPlaying() const;
    /// Seconds into its clip.
    double Time() const;
    /// Times its clip was started (Play, PlayDelayed).
    int PlayCount() const { return playCount_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t mainVoice_ = 0;
    int playCount_ = 0;
};

}  // namespace eng

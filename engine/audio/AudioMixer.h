#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Engine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class AudioClip;
class AudioSource;

/// Plays the voices of every audio source of one engine. Reach it with AudioMixerOf(engine).
///
/// Voices advance on the game thread, once per frame by the frame's unscaled delta (sound runs on while the game is
/// frozen), and the mixed samples are handed to the engine's AudioOutput service through a short buffer that the
/// device thread drains. So what plays, and when a sound ends, is the same in both runners and with or without an
/// output; without one (headless) voices advance and nothing is mixed.
class AudioMixer {
public:
    static constexpr FramePhase kPhase = FramePhase::EndOfFrame;
    /// Seconds of mixed sound the device buffer holds at most; older samples are dropped when it is not drained.
    static constexpr double kBufferSeconds = 0.25;

    using VoiceId = std::uint64_t;

    explicit AudioMixer(Engine& engine);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// The listener's volume, 0..1, over everything.
    float Volume() const { return volume_; }
    /// Clamped to 0..1; a value that is not a number changes nothing.
    void SetVolume(float volume);

    /// The output's rate once attached, else the clips' rate.
    int SampleRate() const { return sampleRate_; }
    /// Attached to an output that reaches a speaker.
    bool IsAudible() const { return audible_; }

    /// A voice of `source` playing `clip` from its start after `delaySeconds`. `main` voices are the source's own
    /// clip (they loop while the source's `loop` is set); the others are one-shots at `volumeScale`.
    VoiceId Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool main, double delaySeconds,
                  float volumeScale);
    void Stop(VoiceId id);
    /// Stops every voice of the source.
    void StopAll(const AudioSource& source);
    /// Playing, or waiting out its delay.
    bool IsActive(VoiceId id) const;
    /// Seconds into the clip (at pitch 1); 0 while delayed or ended.
    double Position(VoiceId id) const;
    /// Voices playing or waiting, of every source.
    std::size_t VoiceCount() const;
    /// Voices of one source, its clip and one-shots.
    std::size_t VoiceCount(const AudioSource& source) const;

    /// Advances every voice by this frame's unscaled delta and hands the mix to the output.
    void Step();

private:
    struct Voice;
    class Buffer;

    void Attach();
    /// Advances `voice` by `frames` output frames; adds what it plays into `mix` when given. False once it ended.
    bool Advance(Voice& voice, int frames, float* mix);

    Engine& engine_;
    std::vector<Voice> voices_;
    std::shared_ptr<Buffer> buffer_;
    std::vector<float> mix_;
    VoiceId nextId_ = 1;
    float volume_ = 1.0f;
    int sampleRate_;
    int channels_ = 2;
    bool attached_ = false;
    bool audible_ = false;
    double pendingFrames_ = 0.0;  ///< fraction of an output frame carried to the next step
};

/// The audio mixer of `engine`, made on first use.
AudioMixer& AudioMixerOf(Engine& engine);

}  // namespace eng

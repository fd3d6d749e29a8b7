/*
 * Mixes the voices of an engine's audio sources into one block of samples per frame. Start adds a
 * voice; Step attaches to an output if there is one, turns the frame's time into a whole number of
 * output frames, and lets Advance move each voice and add its sound. The block is then clamped and
 * pushed into Buffer, the only state shared with the device thread and guarded by its own lock.
 * Without an output the voices advance by the same arithmetic, with no block to write to.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/PerEngine.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>

namespace eng {

struct AudioMixer::Voice {
    VoiceId id = 0;
    Ref<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    bool main = false;
    float volumeScale = 1.0f;
    double delay = 0.0;     ///< seconds left before it starts
    // Fractional, because pitch and differing sample rates move it by steps that are not whole
    // samples.
    double position = 0.0;  ///< in clip samples
};

/// The mixed samples on their way to the device: filled on the game thread, drained on the device thread.
class AudioMixer::Buffer final : public AudioStream {
public:
    explicit Buffer(std::size_t capacity) : capacity_(capacity) {}

    void Push(const float* samples, std::size_t count)
    {
        std::lock_guard<std::mutex> guard(lock_);
        samples_.insert(samples_.end(), samples, samples + count);
        // Dropping from the front keeps the newest sound, which bounds how far the output can lag
        // behind the game.
        if (samples_.size() > capacity_) {
            samples_.erase(samples_.begin(),
                           samples_.begin() + static_cast<std::ptrdiff_t>(samples_.size() - capacity_));
        }
    }

    // Adds to what `samples` already holds instead of overwriting it. When fewer samples are
    // waiting than wanted, the rest of the block is left as it was.
    void Mix(float* samples, int frameCount, int channels, int /*sampleRate*/) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        const auto wanted = static_cast<std::size_t>(frameCount) * static_cast<std::size_t>(channels);
        const std::size_t taken = std::min(wanted, samples_.size());
        for (std::size_t i = 0; i < taken; ++i) {
            samples[i] += samples_[i];
        }
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(taken));
    }

private:
    std::mutex lock_;
    std::deque<float> samples_;
    std::size_t capacity_;
};

AudioMixer::AudioMixer(Engine& engine) : engine_(engine), sampleRate_(AudioClips::kSampleRate) {}

// Defined here, where Voice and Buffer are complete types, as destroying the voice vector needs.
AudioMixer::~AudioMixer() = default;

void AudioMixer::SetVolume(float volume)
{
    // std::clamp would pass NaN through, since its comparisons with NaN are all false.
    if (std::isnan(volume)) {
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

AudioMixer::VoiceId AudioMixer::Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool main,
                                      double delaySeconds, float volumeScale)
{
    // Ids start at 1, so 0 can stand for "no voice". An empty clip must not become a voice:
    // looping it would make Advance take fmod by zero.
    if (clip == nullptr || clip->SampleCount() == 0) {
        return 0;
    }
    Voice voice;
    voice.id = nextId_++;
    voice.source = &source;
    voice.clip = std::move(clip);
    voice.main = main;
    voice.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    voice.delay = std::isfinite(delaySeconds) ? std::max(0.0, delaySeconds) : 0.0;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void AudioMixer::Stop(VoiceId id)
{
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::StopAll(const AudioSource& source)
{
    // Voices whose source no longer exists are removed along with those of the given source.
    std::erase_if(voices_, [&source](const Voice& v) { return v.source.Get() == &source || !v.source; });
}

std::size_t AudioMixer::VoiceCount() const
{
    return voices_.size();
}

std::size_t AudioMixer::VoiceCount(const AudioSource& source) const
{
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [&source](const Voice& v) { return v.source.Get() == &source; }));
}

bool AudioMixer::IsActive(VoiceId id) const
{
    return id != 0 && std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

double AudioMixer::Position(VoiceId id) const
{
    for (const Voice& v : voices_) {
        if (v.id == id) {
            return v.position / v.clip->SampleRate();
        }
    }
    return 0.0;
}

// Called at each Step, so an output that appears later is still picked up; once attached, the rate
// and channel count stay as read here.
void AudioMixer::Attach()
{
    if (attached_) {
        return;
    }
    AudioOutput* output = engine_.FindService<AudioOutput>();
    if (output == nullptr || output->SampleRate() <= 0 || output->Channels() <= 0) {
        return;
    }
    attached_ = true;
    audible_ = output->IsAudible();
    sampleRate_ = output->SampleRate();
    channels_ = output->Channels();
    // At 48000 frames per second and 2 channels this is 12000 * 2 = 24000 samples.
    buffer_ = std::make_shared<Buffer>(static_cast<std::size_t>(kBufferSeconds * sampleRate_) *
                                       static_cast<std::size_t>(channels_));
    // The output keeps the buffer alive for as long as its device may pull from it; nothing here keeps the output.
    output->SetStream(buffer_);
}

bool AudioMixer::Advance(Voice& voice, int frames, float* mix)
{
    AudioSource* source = voice.source.Get();
    if (source == nullptr) {
        return false;
    }
    const std::vector<float>& samples = voice.clip->Samples();
    const auto count = static_cast<double>(samples.size());
    const double pitch = std::isfinite(source->pitch) ? std::clamp(static_cast<double>(source->pitch), 0.0, 8.0) : 1.0;
    // Clip samples per output frame: a 48000 clip on a 96000 output moves by 0.5 at pitch 1 and by
    // 1.0 at pitch 2.
    const double step = pitch * voice.clip->SampleRate() / sampleRate_;
    const float gain = source->mute ? 0.0f : volume_ * std::max(0.0f, source->volume) * voice.volumeScale;
    for (int frame = 0; frame < frames; ++frame) {
        // The delay is counted per output frame, so a voice can start in the middle of a block.
        if (voice.delay > 0.0) {
            voice.delay -= 1.0 / sampleRate_;
            continue;
        }
        if (voice.position >= count) {
            if (!(voice.main && source->loop)) {
                return false;
            }
            // fmod keeps the overshoot, so the loop stays in time: with 100 samples, position
            // 100.5 continues at 0.5.
            voice.position = std::fmod(voice.position, count);
        }
        // A muted or silent voice skips only the mixing; its position still moves on, so it ends
        // at the same time as an audible one.
        if (mix != nullptr && gain > 0.0f) {
            const auto index = static_cast<std::size_t>(voice.position);
            const double fraction = voice.position - static_cast<double>(index);
            const float next = index + 1 < samples.size() ? samples[index + 1] : 0.0f;
            // Linear interpolation: a quarter of the way from 0.4 to 0.8 gives 0.4 + 0.25 * 0.4 =
            // 0.5.
            const float value = samples[index] + static_cast<float>(fraction) * (next - samples[index]);
            for (int c = 0; c < channels_; ++c) {
                mix[static_cast<std::size_t>(frame * channels_ + c)] += gain * value;
            }
        }
        voice.position += step;
    }
    // A voice that reached its end on the last frame of the block is dropped now, not at the next
    // step.
    return voice.position < count || (voice.main && source->loop);
}

void AudioMixer::Step()
{
    // Attaching comes first because it can change sampleRate_, which the next line uses to convert
    // time into frames.
    Attach();
    pendingFrames_ += engine_.GetTime().UnscaledDeltaTime() * static_cast<double>(sampleRate_);
    const int frames = static_cast<int>(pendingFrames_);
    // The fraction is carried over so that rounding does not add up to drift: 0.016 seconds at
    // 44100 is 705.6 frames, so 705 are mixed and 0.6 waits.
    pendingFrames_ -= frames;
    if (frames <= 0) {
        return;
    }
    float* mix = nullptr;
    if (attached_) {
        mix_.assign(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_), 0.0f);
        mix = mix_.data();
    }
    std::vector<Voice> playing;
    playing.reserve(voices_.size());
    for (Voice& voice : voices_) {
        if (Advance(voice, frames, mix)) {
            playing.push_back(std::move(voice));
        }
    }
    voices_ = std::move(playing);
    if (mix != nullptr) {
        for (float& sample : mix_) {
            // Clamped only after all voices are summed, since several together can exceed the
            // range that each keeps alone.
            sample = std::clamp(sample, -1.0f, 1.0f);
        }
        buffer_->Push(mix_.data(), mix_.size());
    }
}

AudioMixer& AudioMixerOf(Engine& engine)
{
    return detail::PerEngine<AudioMixer>(engine);
}

}  // namespace eng

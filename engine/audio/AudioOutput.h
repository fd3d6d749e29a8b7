#pragma once

#include <memory>

namespace eng {

/// What an audio device pulls its samples from. Mix runs on the device's own thread: it may only read what the
/// game thread handed over safely, and it must never draw random numbers (every draw a sound makes happens on the
/// game thread, so both runners draw alike).
class AudioStream {
public:
    virtual ~AudioStream() = default;
    /// Fills `frameCount` frames of interleaved samples in -1..1, `channels` per frame at `sampleRate` Hz; the
    /// buffer arrives silent, so a stream adds what it plays.
    virtual void Mix(float* samples, int frameCount, int channels, int sampleRate) = 0;
};

/// A sound output: the SDL device on desktop, NullAudioOutput headless and in tests.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual int SampleRate() const = 0;
    virtual int Channels() const = 0;
    /// True when the samples reach a speaker.
    virtual bool IsAudible() const = 0;
    /// Replaces what the output plays (null: silence). Safe to call while the device runs.
    virtual void SetStream(std::shared_ptr<AudioStream> stream) = 0;
};

/// Plays nothing. Render lets a test pull samples as a device would.
class NullAudioOutput final : public AudioOutput {
public:
    explicit NullAudioOutput(int sampleRate = 48000, int channels = 2) : sampleRate_(sampleRate), channels_(channels) {}
    int SampleRate() const override { return sampleRate_; }
    int Channels() const override { return channels_; }
    bool IsAudible() const override { return false; }
    void SetStream(std::shared_ptr<AudioStream> stream) override { stream_ = std::move(stream); }
    /// Silence plus what the stream mixes, `frameCount` frames.
    void Render(float* samples, int frameCount);

private:
    int sampleRate_;
    int channels_;
    std::shared_ptr<AudioStream> stream_;
};

}  // namespace eng

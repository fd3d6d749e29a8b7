/*
 * Repairs a sound description and synthesizes it into a clip. Validate pulls gains, times and
 * frequencies into range; Render then adds up the layers sample by sample, each a waveform
 * multiplied by its envelope, and clamps the sum. Render divides by frequency and duration, so it
 * relies on the nonzero minimums Validate enforces.
 */
#include "engine/audio/SoundData.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

bool Between(float value, float low, float high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

void Check(data::ReadContext& context, const std::string& field, float& value, float low, float high, float fallback)
{
    if (Between(value, low, high)) {
        return;
    }
    context.Error(field, fmt::format("{} is outside {} .. {}; {} is used", value, low, high, fallback));
    value = fallback;
}

/// The envelope's level at `t` seconds into a layer of `duration` seconds.
float EnvelopeAt(const SoundData::Envelope& e, float t, float duration)
{
    // The release scales whatever level the earlier stages reached, so it may overlap them without
    // a jump. With duration 0.1 and release 0.02 it starts at 0.08, and at t = 0.09 the factor is
    // 0.01 / 0.02 = 0.5.
    const float releaseStart = std::max(0.0f, duration - e.release);
    float level = e.sustain;
    // An attack of 0 never gets here, as t is not negative, so there is no division by zero; a
    // decay of 0 is skipped likewise.
    if (t < e.attack) {
        level = t / e.attack;
    } else if (t < e.attack + e.decay) {
        level = 1.0f - (1.0f - e.sustain) * (t - e.attack) / e.decay;
    }
    if (t >= releaseStart && e.release > 0.0f) {
        level *= std::max(0.0f, (duration - t) / e.release);
    }
    return level;
}

float WaveAt(Wave wave, double phase, Random& noise)
{
    const double cycle = phase - std::floor(phase);  // 0..1
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
        case Wave::Square:
            return cycle < 0.5 ? 1.0f : -1.0f;
        case Wave::Triangle:
            // Rises from -1 through 0 at a quarter cycle to 1 at the half, then falls back to -1.
            return static_cast<float>(cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle);
        case Wave::Saw:
            return static_cast<float>(2.0 * cycle - 1.0);
        case Wave::Noise:
            // Ignores the phase and takes one draw per sample, so the result depends on the order
            // of calls.
            return noise.NextFloat() * 2.0f - 1.0f;
    }
    return 0.0f;
}

}  // namespace

void SoundData::Validate(data::ReadContext& context)
{
    Check(context, "gain", gain, 0.0f, 1.0f, 1.0f);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Layer& layer = layers[i];
        const std::string at = fmt::format("layers[{}].", i);
        Check(context, at + "frequency", layer.frequency, 1.0f, kMaxFrequency, 440.0f);
        // 0 means no sweep, so it must not be reported as below the 1 Hz minimum.
        if (layer.frequencyEnd != 0.0f) {
            Check(context, at + "frequencyEnd", layer.frequencyEnd, 1.0f, kMaxFrequency, 0.0f);
        }
        Check(context, at + "start", layer.start, 0.0f, kMaxLength, 0.0f);
        // Needs start to be checked first: a layer starting at 9 s may last 1 s at most. The
        // envelope times below rely on the checked duration in the same way.
        Check(context, at + "duration", layer.duration, 0.001f, kMaxLength - layer.start, 0.1f);
        Check(context, at + "gain", layer.gain, 0.0f, 1.0f, 0.5f);
        Check(context, at + "envelope.attack", layer.envelope.attack, 0.0f, layer.duration, 0.0f);
        Check(context, at + "envelope.decay", layer.envelope.decay, 0.0f, layer.duration, 0.0f);
        Check(context, at + "envelope.sustain", layer.envelope.sustain, 0.0f, 1.0f, 1.0f);
        Check(context, at + "envelope.release", layer.envelope.release, 0.0f, layer.duration, 0.0f);
    }
}

float SoundData::Length() const
{
    float length = 0.0f;
    for (const Layer& layer : layers) {
        length = std::max(length, layer.start + layer.duration);
    }
    // The fallback duration of 0.1 s can still end past the limit when a layer starts just before
    // it, hence the cap.
    return std::min(length, kMaxLength);
}

std::shared_ptr<const AudioClip> SoundData::Render(std::string name, int sampleRate) const
{
    const auto total = static_cast<std::size_t>(std::llround(static_cast<double>(Length()) * sampleRate));
    std::vector<float> samples(total, 0.0f);
    for (const Layer& layer : layers) {
        // A generator per layer keeps its noise unchanged when other layers are edited.
        Random noise(layer.seed);
        const auto first = static_cast<std::size_t>(layer.start * static_cast<float>(sampleRate));
        const auto count = static_cast<std::size_t>(layer.duration * static_cast<float>(sampleRate));
        const double endFrequency = layer.frequencyEnd > 0.0f ? layer.frequencyEnd : layer.frequency;
        // The exponential sweep as a constant factor per sample: frequency = start * (end / start) ^ (t / duration).
        const double perSample = std::pow(endFrequency / layer.frequency,
                                          1.0 / (static_cast<double>(layer.duration) * sampleRate));
        double frequency = layer.frequency;
        double phase = 0.0;
        // The second condition drops samples beyond the clip's end, which the length cap or
        // rounding can leave over.
        for (std::size_t i = 0; i < count && first + i < total; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
            samples[first + i] +=
                gain * layer.gain * EnvelopeAt(layer.envelope, t, layer.duration) * WaveAt(layer.wave, phase, noise);
            // Adding up the phase step by step keeps the wave continuous while the frequency
            // changes.
            phase += frequency / sampleRate;
            frequency *= perSample;
        }
    }
    // Clamps only after all layers are in, since two at 0.8 may add up to 1.6.
    for (float& sample : samples) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

}  // namespace eng

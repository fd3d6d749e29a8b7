/*
 * Takes over a clip's name and samples and derives its length: 24000 samples at 48000 per second
 * last 0.5 seconds.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Expects.h"

namespace eng {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples))
{
    // Length divides by this rate.
    Expects(sampleRate_ > 0, "AudioClip: the sample rate must be positive");
}

double AudioClip::Length() const
{
    return static_cast<double>(samples_.size()) / sampleRate_;
}

}  // namespace eng

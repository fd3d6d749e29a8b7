#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// A sound as samples: mono, 32-bit float in -1..1, at its own sample rate. Immutable once made, and shared by every
/// source that plays it (held through std::shared_ptr<const AudioClip>).
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    /// The clip's name, as data files name it ("coin"); sources compare clips by it.
    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    std::size_t SampleCount() const { return samples_.size(); }
    /// Seconds at pitch 1.
    double Length() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace eng

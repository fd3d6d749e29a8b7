#pragma once

#include "engine/data/ReadContext.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class AudioClip;

/// The shape of a layer's sound.
enum class Wave : std::uint8_t { Sine, Square, Triangle, Saw, Noise };
constexpr std::array<std::pair<Wave, std::string_view>, 5> EnumNames(Wave*)
{
    return {{{Wave::Sine, "Sine"},
             {Wave::Square, "Square"},
             {Wave::Triangle, "Triangle"},
             {Wave::Saw, "Saw"},
             {Wave::Noise, "Noise"}}};
}

/// A synthesized sound as data/sounds/<name>.json describes it: layers of tone or noise, each shaped by its own
/// envelope, summed and scaled by `gain`. Rendering is deterministic (noise draws from a generator seeded by the
/// layer), so a clip sounds the same in every run and on every machine.
struct SoundData {
    /// Attack, decay, sustain, release; times in seconds, inside the layer's duration (the release ends it).
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.0f;
        float sustain = 1.0f;  ///< level held after the decay, 0..1
        float release = 0.02f;

        template <class V>
        void Describe(V& v)
        {
            v("attack", attack);
            v("decay", decay);
            v("sustain", sustain);
            v("release", release);
        }
    };

    struct Layer {
        Wave wave = Wave::Sine;
        float frequency = 440.0f;   ///< Hz at the layer's start
        float frequencyEnd = 0.0f;  ///< Hz at its end, swept exponentially; 0 keeps `frequency`
        float start = 0.0f;         ///< seconds from the clip's start
        float duration = 0.1f;      ///< seconds
        float gain = 0.5f;          ///< 0..1
        int seed = 1;               ///< of the noise
        Envelope envelope;

        template <class V>
        void Describe(V& v)
        {
            v("wave", wave);
            v("frequency", frequency);
            v("frequencyEnd", frequencyEnd);
            v("start", start);
            v("duration", duration);
            v("gain", gain);
            v("seed", seed);
            v("envelope", envelope);
        }
    };

    static constexpr float kMaxLength = 10.0f;        ///< seconds a clip may last
    static constexpr float kMaxFrequency = 20000.0f;  ///< Hz

    float gain = 1.0f;
    std::vector<Layer> layers;

    template <class V>
    void Describe(V& v)
    {
        v("gain", gain);
        v("layers", layers);
    }
    /// Puts out-of-range values back to usable ones, naming each.
    void Validate(data::ReadContext& context);

    /// Seconds until the last layer ends.
    float Length() const;
    /// The samples at `sampleRate`, clipped to -1..1.
    std::shared_ptr<const AudioClip> Render(std::string name, int sampleRate) const;
};

}  // namespace eng

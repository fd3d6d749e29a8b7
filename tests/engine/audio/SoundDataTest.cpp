/*
 * Checks how sounds described in JSON become clips: reading with diagnostics, rendering layers to
 * samples, and finding clips by name from a component's field. Read turns text into sound data,
 * whose rendered samples are compared with a second render or with an independently computed
 * sweep. The clip lookup goes through real files instead, which the fixture writes to a temporary
 * directory before pointing the engine's clip service at it.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundData.h"
#include "engine/data/JsonReader.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace {

// The noise starts at 0.05 s and lasts 0.1 s, so it ends at 0.15 s, after the sine, and sets the
// length of the whole sound. The fixture below also writes this text to a file.
const char* kChime = R"({"gain": 0.8, "layers": [
    {"wave": "Sine", "frequency": 1000, "duration": 0.1, "gain": 0.5},
    {"wave": "Noise", "start": 0.05, "duration": 0.1, "gain": 0.3, "seed": 4}]})";

// The text must be well-formed JSON, since parse throws otherwise. Bad values inside it are
// reported through found, if the caller passes one.
eng::SoundData Read(const char* text, eng::data::Diagnostics* found = nullptr)
{
    eng::SoundData sound;
    eng::data::Diagnostics diagnostics = eng::data::ReadJson(nlohmann::json::parse(text), sound, "test.json");
    if (found != nullptr) {
        *found = diagnostics;
    }
    return sound;
}

TEST(SoundDataTest, RendersTheSameSamplesEveryTimeAndLastsUntilTheLastLayerEnds)
{
    eng::data::Diagnostics found;
    eng::SoundData sound = Read(kChime, &found);
    EXPECT_TRUE(found.Empty());
    auto first = sound.Render("chime", 48000);
    auto second = sound.Render("chime", 48000);
    EXPECT_EQ(first->SampleCount(), 7200u);  // 0.15 s
    // An exact comparison, so the noise layer too must repeat its samples from one render to the
    // next.
    EXPECT_EQ(first->Samples(), second->Samples());
    const auto [low, high] = std::minmax_element(first->Samples().begin(), first->Samples().end());
    EXPECT_GE(*low, -1.0f);
    EXPECT_LE(*high, 1.0f);
    EXPECT_GT(*high, 0.1f);  // audible
}

/// A sine sweep rendered sample by sample with the sweep's formula, frequency = start * (end / start) ^ (t / length).
std::vector<float> SweepByFormula(float from, float to, float duration, float gain, int sampleRate)
{
    const auto count = static_cast<std::size_t>(duration * static_cast<float>(sampleRate));
    std::vector<float> samples(count);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // Only the fraction of the phase reaches the sine. Whole cycles do not change the result,
        // and a small argument keeps its precision over a long sweep.
        const double cycle = phase - std::floor(phase);
        samples[i] = static_cast<float>(gain * std::sin(2.0 * 3.14159265358979323846 * cycle));
        // The frequency changes all the time, so the phase is summed step by step: at 200 Hz one
        // sample adds 200 / 48000 of a cycle. Adding after the sample is stored makes the first
        // one start at phase zero.
        phase += from * std::pow(static_cast<double>(to) / from, t / duration) / sampleRate;
    }
    return samples;
}

TEST(SoundDataTest, AFrequencySweepMatchesItsFormulaSampleForSample)
{
    struct Case {
        float from;
        float to;
        float duration;
    };
    for (const Case c : {Case{200, 1800, 1.5f}, Case{3000, 90, 0.8f}, Case{440, 0, 2.0f}}) {
        eng::SoundData sound;
        eng::SoundData::Layer layer;
        layer.frequency = c.from;
        layer.frequencyEnd = c.to;
        layer.duration = c.duration;
        layer.gain = 0.5f;
        layer.envelope.attack = 0.0f;  // a flat level, so that only the sweep shapes the samples
        layer.envelope.release = 0.0f;
        sound.layers = {layer};
        const auto clip = sound.Render("sweep", 48000);
        // An end frequency of 0 means no sweep, so the 440 Hz case expects a steady tone. Passing
        // 0 to the formula would give a ratio of zero instead.
        const std::vector<float> expected = SweepByFormula(c.from, c.to > 0 ? c.to : c.from, c.duration,
                                                           sound.gain * layer.gain, 48000);
        // Must abort on a mismatch, because the loop below indexes both vectors by the expected
        // size.
        ASSERT_EQ(clip->Samples().size(), expected.size());
        float worst = 0.0f;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            worst = std::max(worst, std::abs(clip->Samples()[i] - expected[i]));
        }
        EXPECT_LT(worst, 1e-4f) << c.from << " Hz to " << c.to << " Hz over " << c.duration << " s";
    }
}

TEST(SoundDataTest, ValuesOutOfRangeAreNamedAndReplacedByUsableOnes)
{
    eng::data::Diagnostics found;
    eng::SoundData sound = Read(R"({"gain": 4, "layers": [
        {"wave": "Sine", "frequency": -5, "duration": 500, "envelope": {"attack": 2}}]})",
                                &found);
    // One error each for gain, frequency, duration and attack. The gain comes first in the list,
    // which puts the frequency at index 1.
    ASSERT_EQ(found.ErrorCount(), 4) << (found.Items().empty() ? "" : found.Items()[0].ToString());
    EXPECT_NE(found.Items()[1].ToString().find("layers[0].frequency"), std::string::npos);
    EXPECT_EQ(sound.gain, 1.0f);
    EXPECT_EQ(sound.layers[0].frequency, 440.0f);
    // Replaced rather than cut to the nearest limit: a duration of 500 becomes 0.1.
    EXPECT_EQ(sound.layers[0].duration, 0.1f);
    EXPECT_EQ(sound.layers[0].envelope.attack, 0.0f);
    EXPECT_LE(sound.Length(), eng::SoundData::kMaxLength);
}

class AudioClipsTest : public eng::test::SceneFixture {
protected:
    AudioClipsTest()
    {
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before any lookup reads them.
        std::ofstream(dir / "chime.json") << kChime;
        std::ofstream(dir / "broken.json") << "{ not json";
        eng::AudioClipsOf(engine).SetDirectory(dir.Path());
    }
    eng::test::TempDir dir;
};

TEST_F(AudioClipsTest, AClipFieldNamesASoundFileAndAnUnknownNameIsAnErrorAtTheField)
{
    eng::AudioSource source;
    eng::data::Diagnostics found =
        eng::data::ReadJson(nlohmann::json::parse(R"({"clip": "chime"})"), source, "scene.json", "Music");
    EXPECT_TRUE(found.Empty());
    ASSERT_NE(source.clip, nullptr);
    EXPECT_EQ(source.clip->Name(), "chime");
    std::string why;
    // Shared pointers compare by address, so a second clip with equal samples would fail here.
    EXPECT_EQ(source.clip, eng::AudioClipsOf(engine).Find("chime", why));  // rendered once, shared

    // No such file, a file that is not JSON, a name that leads out of the directory, and a value
    // that is not a string. Each must give exactly one error and leave the clip null.
    for (const char* bad :
         {R"({"clip": "missing"})", R"({"clip": "broken"})", R"({"clip": "../chime"})", R"({"clip": 3})"}) {
        eng::AudioSource other;
        found = eng::data::ReadJson(nlohmann::json::parse(bad), other, "scene.json", "Music");
        ASSERT_EQ(found.ErrorCount(), 1) << bad;
        EXPECT_NE(found.Items()[0].ToString().find("scene.json: Music: clip"), std::string::npos)
            << found.Items()[0].ToString();
        EXPECT_EQ(other.clip, nullptr) << bad;
    }
}

}  // namespace

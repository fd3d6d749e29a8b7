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

namespace {

const char* kChime = R"({"gain": 0.8, "layers": [
    {"wave": "Sine", "frequency": 1000, "duration": 0.1, "gain": 0.5},
    {"wave": "Noise", "start": 0.05, "duration": 0.1, "gain": 0.3, "seed": 4}]})";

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
    EXPECT_EQ(first->Samples(), second->Samples());
    const auto [low, high] = std::minmax_element(first->Samples().begin(), first->Samples().end());
    EXPECT_GE(*low, -1.0f);
    EXPECT_LE(*high, 1.0f);
    EXPECT_GT(*high, 0.1f);  // audible
}

TEST(SoundDataTest, ValuesOutOfRangeAreNamedAndReplacedByUsableOnes)
{
    eng::data::Diagnostics found;
    eng::SoundData sound = Read(R"({"gain": 4, "layers": [
        {"wave": "Sine", "frequency": -5, "duration": 500, "envelope": {"attack": 2}}]})",
                                &found);
    ASSERT_EQ(found.ErrorCount(), 4) << (found.Items().empty() ? "" : found.Items()[0].ToString());
    EXPECT_NE(found.Items()[1].ToString().find("layers[0].frequency"), std::string::npos);
    EXPECT_EQ(sound.gain, 1.0f);
    EXPECT_EQ(sound.layers[0].frequency, 440.0f);
    EXPECT_EQ(sound.layers[0].duration, 0.1f);
    EXPECT_EQ(sound.layers[0].envelope.attack, 0.0f);
    EXPECT_LE(sound.Length(), eng::SoundData::kMaxLength);
}

class AudioClipsTest : public eng::test::SceneFixture {
protected:
    AudioClipsTest()
    {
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
    EXPECT_EQ(source.clip, eng::AudioClipsOf(engine).Find("chime", why));  // rendered once, shared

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

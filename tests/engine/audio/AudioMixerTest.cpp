/*
 * Checks the mixer from both ends: the voices and play positions the game sees, and the samples
 * that reach an output. The tests start clips of a constant level on a source, run frames, and
 * compare the voice count, the play position or the drained peak with values worked out from
 * level, volume and time. Tests that read samples attach the fixture's output before playing, and
 * run frames before each call to Peak.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

/// A clip of `seconds` of a constant level, so what comes out of the mixer is easy to predict.
std::shared_ptr<const eng::AudioClip> Level(const char* name, double seconds, float level = 0.5f)
{
    // For example, 0.5 s gives 24000 samples; a fraction of a sample is dropped.
    const auto count = static_cast<std::size_t>(seconds * 48000.0);
    return std::make_shared<const eng::AudioClip>(name, 48000, std::vector<float>(count, level));
}

class AudioMixerTest : public eng::test::SceneFixture {
protected:
    eng::AudioSource& Source(const char* name = "Source") { return Create(name).AddComponent<eng::AudioSource>(); }
    void AttachOutput() { engine.SetService<eng::AudioOutput>(output); }
    /// The loudest sample of everything mixed since the last call, drained as the device would.
    float Peak()
    {
        // Asks for a whole buffer's worth, so that one call leaves nothing behind. Leftover
        // samples would show up in the next peak, and the silence expected after muting would read
        // 0.4.
        const int frames = static_cast<int>(eng::AudioMixer::kBufferSeconds * output->SampleRate());
        std::vector<float> samples(static_cast<std::size_t>(frames * output->Channels()));
        output->Render(samples.data(), frames);
        float peak = 0.0f;
        for (float s : samples) {
            peak = std::max(peak, std::abs(s));
        }
        return peak;
    }

    // Kept by the fixture so that Peak drains the same object that AttachOutput hands to the
    // engine.
    std::shared_ptr<eng::NullAudioOutput> output = std::make_shared<eng::NullAudioOutput>();
};

TEST_F(AudioMixerTest, AOneShotEndsAfterItsLengthWithOrWithoutAnOutput)
{
    // The game sees the same sounds start and end whether or not anything reaches a speaker.
    for (bool withOutput : {false, true}) {
        // A new engine for each pass, so that neither voices nor the output service carry over.
        eng::Engine local;
        if (withOutput) {
            local.SetService<eng::AudioOutput>(std::make_shared<eng::NullAudioOutput>());
        }
        auto& source = local.CreateGameObject("Source").AddComponent<eng::AudioSource>();
        source.PlayOneShot(Level("half", 0.5));
        eng::AudioMixer& mixer = eng::AudioMixerOf(local);
        local.RunFrames(29);  // 0.483 s
        EXPECT_EQ(mixer.VoiceCount(), 1u) << "with output: " << withOutput;
        // 31 frames make 0.517 s, just past the end of the 0.5 s clip.
        local.RunFrames(2);
        EXPECT_EQ(mixer.VoiceCount(), 0u) << "with output: " << withOutput;
    }
}

TEST_F(AudioMixerTest, MixesWhatPlaysAndNothingOfAMutedSource)
{
    AttachOutput();
    eng::AudioSource& loud = Source("Loud");
    loud.volume = 0.5f;
    loud.clip = Level("level", 1.0, 0.8f);
    loud.Play();
    RunFrames(1);
    // Clip level 0.8 times source volume 0.5.
    EXPECT_NEAR(Peak(), 0.4f, 1e-5f);

    loud.mute = true;  // reaches what already plays, one-shots included
    loud.PlayOneShot(Level("shot", 1.0));
    RunFrames(1);
    EXPECT_EQ(Peak(), 0.0f);
    EXPECT_TRUE(loud.IsPlaying());  // muted, not stopped
}

TEST_F(AudioMixerTest, TheListenerVolumeScalesEverythingAndStaysWithinItsRange)
{
    AttachOutput();
    eng::AudioSource& source = Source();
    source.clip = Level("level", 1.0, 0.8f);
    source.Play();
    eng::AudioMixer& mixer = eng::AudioMixerOf(engine);
    mixer.SetVolume(0.25f);
    RunFrames(1);
    EXPECT_NEAR(Peak(), 0.2f, 1e-5f);
    // Too large a volume is limited to 1. NaN compares false with everything, so a plain range
    // check can let it through; the volume must still read 1 after it.
    mixer.SetVolume(3.0f);
    EXPECT_EQ(mixer.Volume(), 1.0f);
    mixer.SetVolume(std::nanf(""));
    EXPECT_EQ(mixer.Volume(), 1.0f);
}

TEST_F(AudioMixerTest, ADelayedClipIsSilentUntilItsDelayHasRunOutAlsoWhileTheGameIsFrozen)
{
    AttachOutput();
    eng::AudioSource& source = Source();
    source.clip = Level("level", 1.0);
    eng::FreezeHold hold = engine.GetTime().Freeze();  // sound time runs on in a paused game
    source.PlayDelayed(0.1f);
    EXPECT_TRUE(source.IsPlaying());
    // The 0.1 s delay spans six frames: three stay well inside it, and the four that follow go
    // past it.
    RunFrames(3);  // 0.05 s
    EXPECT_EQ(Peak(), 0.0f);
    RunFrames(4);  // 0.117 s
    EXPECT_GT(Peak(), 0.0f);
    EXPECT_GT(source.Time(), 0.0);
}

TEST_F(AudioMixerTest, ALoopingClipPlaysOnUntilStoppedAndItsSourceGoingStopsIt)
{
    eng::AudioSource& source = Source();
    source.clip = Level("short", 0.07);
    source.loop = true;
    source.Play();
    RunFrames(30);
    EXPECT_TRUE(source.IsPlaying());
    // 0.5 s is seven passes of 0.07 s and 0.01 s of the eighth. The seven frames run after looping
    // is switched off last 0.117 s, longer than any pass.
    EXPECT_LT(source.Time(), 0.07);  // wrapped, not run past the end

    source.loop = false;  // the current pass ends, then it stops
    RunFrames(7);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();
    source.PlayOneShot(Level("shot", 5.0));
    eng::AudioMixer& mixer = eng::AudioMixerOf(engine);
    // The looping clip and the one-shot take a voice each. Both would outlast the next frame by
    // themselves, so a count of zero there comes from the destroyed object.
    EXPECT_EQ(mixer.VoiceCount(), 2u);
    engine.Destroy(source.GetGameObject());
    RunFrames(1);
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(AudioMixerTest, PitchChangesTheSpeedAndPlayRestartsTheClip)
{
    eng::AudioSource& source = Source();
    source.clip = Level("long", 2.0);
    source.pitch = 2.0f;
    source.Play();
    RunFrames(30);  // 0.5 s of sound at double speed
    EXPECT_NEAR(source.Time(), 1.0, 1e-3);
    source.Play();
    // The position is back at zero as soon as Play returns, with no frame in between.
    EXPECT_EQ(source.Time(), 0.0);
    EXPECT_EQ(source.PlayCount(), 2);
}

TEST_F(AudioMixerTest, ADisabledSourceNeitherPlaysNorKeepsWhatItPlayed)
{
    eng::AudioSource& source = Source();
    source.clip = Level("level", 1.0);
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.PlayOneShot(Level("shot", 1.0));
    // No frame has run, so disabling must drop the playing voice at once, and both later calls
    // must add none.
    EXPECT_EQ(eng::AudioMixerOf(engine).VoiceCount(), 0u);
}

}  // namespace

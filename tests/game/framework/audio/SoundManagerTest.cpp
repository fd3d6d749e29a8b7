/*
 * Loads a small authored scene from JSON and checks how the sound manager and the components that
 * play through it behave: muting, looping, load sounds, pitches and saved flags. A scene builder
 * writes the scene and template files into a temporary directory, registers the component types,
 * loads the scene and runs one frame, after which the manager can be fetched. The tests then act
 * on the manager or on a component and read the result from the audio sources, the saved entity or
 * the mixer's voice counts. The save directory is separate from the scene's data, so a second
 * engine built over it can stand for the next run of the game.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "game/framework/audio/LoadAndCompleteSoundController.h"
#include "game/framework/audio/PlaySoundOnGatherableHit.h"
#include "game/framework/audio/PlaySoundOnUnlock.h"
#include "game/framework/audio/PlaySoundOnUpgrade.h"
#include "game/framework/audio/SoundComponents.h"
#include "game/framework/audio/SoundManager.h"
#include "game/framework/audio/TempSoundController.h"
#include "game/framework/audio/ToggleAudio.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntity.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/progression/unlocks/UpgradableController.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

namespace sound_manager_test {

/// The game scene's sound manager as it is authored: on a saved entity, with its three fixed sources below it.
const char* kScene = R"({"objects": [
    {"name": "SaveManager", "components": [{"type": "EntitySaveSystem::SaveManager"}]},
    {"name": "Sound", "components": [
        {"type": "EntitySaveSystem::SavedEntity", "id": "sound"},
        {"type": "SoundManager", "_musicSource": "Sound/Music", "_effectsSource": "Sound/Effects",
         "_effectsSourceLoop": "Sound/Effects Loop", "_coinSound": "coin", "_coinSoundLoop": "coin_loop"}],
     "children": [
        {"name": "Music", "components": [{"type": "eng::AudioSource", "clip": "tune", "loop": true,
                                          "playOnAwake": true}]},
        {"name": "Effects", "components": [{"type": "eng::AudioSource", "volume": 0.7}]},
        {"name": "Effects Loop", "components": [{"type": "eng::AudioSource", "loop": true}]}]},
    {"name": "Rock", "components": [{"type": "PlaySoundOnGatherableHit", "_clip": "coin",
                                     "frequency": [0.8, 1.2]}]}]})";

// Fills the clip with seconds * 48000 samples of a constant 0.3, so the default of one second
// gives 48000 samples. Each call makes a new object; two clips with the same name share nothing
// but that name, which the loop test relies on.
std::shared_ptr<const eng::AudioClip> Clip(const char* name, double seconds = 1.0)
{
    return std::make_shared<const eng::AudioClip>(name, 48000,
                                                  std::vector<float>(static_cast<std::size_t>(seconds * 48000), 0.3f));
}

/// Builds the scene above into `engine`, saving into `saveDir`, and runs its first frame.
class SoundScene {
public:
    // The order matters: the files must exist before the loader reads the index, and the types,
    // the save store and the clips must be in place before the scene is loaded, because its
    // components need them. The engine is kept by reference and must outlive this object.
    SoundScene(eng::Engine& engine, const std::filesystem::path& saveDir) : engine_(engine)
    {
        std::filesystem::create_directories(data_.Path() / "scenes");
        std::ofstream(data_ / "scenes/index.json") << R"({"scenes": ["Game"]})";
        std::ofstream(data_ / "scenes/Game.json") << kScene;
        std::filesystem::create_directories(data_.Path() / "templates");
        // Templates are instantiated by file name, here "EffectsToggle", and not by the "name"
        // inside the JSON, which has a space in it.
        std::ofstream(data_ / "templates/EffectsToggle.json") << R"({"name": "Effects Toggle", "components": [
            {"type": "eng::ui::Toggle"}, {"type": "ToggleAudio", "_toggleEffects": true}]})";
        std::ofstream(data_ / "templates/UnlockSound.json") << R"({"name": "Plot", "components": [
            {"type": "UnlockableController"}, {"type": "PlaySoundOnUnlock", "_clip": "coin"}]})";
        std::ofstream(data_ / "templates/UpgradeSound.json") << R"({"name": "Ride", "components": [
            {"type": "UpgradableController"}, {"type": "PlaySoundOnUpgrade", "_clip": "coin"}]})";
        eng::ui::RegisterUiComponents(registry_);
        RegisterSoundComponents(registry_);
        registry_.Register<EntitySaveSystem::SaveManager>();
        registry_.Register<EntitySaveSystem::SavedEntity>();
        registry_.Register<UnlockableController>();
        registry_.Register<UpgradableController>();
        engine.SetStartOrder("EntitySaveSystem::SaveManager", -1000);
        engine.SetService(std::make_shared<eng::SaveStore>(saveDir / "save.json"));
        eng::AudioClips& clips = eng::AudioClipsOf(engine);
        // The scene and the templates name their clips as text, such as "coin" for the rock, so
        // the clips are added before anything that refers to them is read.
        for (const char* name : {"coin", "coin_loop", "tune", "load", "done"}) {
            clips.Add(Clip(name));
        }
        loader_ = std::make_unique<eng::data::SceneLoader>(data_.Path(), registry_);
        loader_->LoadIndex();
        loader_->Install(engine);
        engine.LoadSceneNow(0);
        // Runs one frame before the manager is fetched, so tests begin with a scene that has
        // already started.
        engine.RunFrames(1);
        manager = SoundManager::Instance();
    }

    eng::GameObject* Instantiate(const char* name) { return loader_->Instantiate(engine_, name); }
    /// What the stage load does on a first run: hands every entity its bag, so that changes can be written.
    void HandOutBags() { EntitySaveSystem::SaveManager::Refresh(*manager); }
    EntitySaveSystem::SavedEntity& Entity()
    {
        return *manager->GetGameObject().GetComponent<EntitySaveSystem::SavedEntity>();
    }
    // Dereferences both lookups without a check, so the named object must be in the scene and
    // carry a T.
    template <class T>
    T& Find(const char* name)
    {
        return *engine_.Find(name)->GetComponent<T>();
    }

    // Kept per scene instead of being asked for anew, since some tests build a second scene while
    // the fixture's own still exists.
    SoundManager* manager = nullptr;

private:
    eng::Engine& engine_;
    eng::test::TempDir data_;
    eng::data::ComponentRegistry registry_;
    // Declared after the directory and the registry it is built from, so it is destroyed before
    // them.
    std::unique_ptr<eng::data::SceneLoader> loader_;
};

// The order of the fields is part of the setup: the save directory must exist before the scene
// that takes its path, and `sound` binds to the manager that the scene's constructor has fetched.
class SoundManagerTest : public eng::test::SceneFixture {
protected:
    eng::test::TempDir saves;
    SoundScene scene{engine, saves.Path()};
    SoundManager& sound = *scene.manager;
    eng::AudioMixer& mixer = eng::AudioMixerOf(engine);
};

// Toggling writes the mute flag to the two fixed effects sources and leaves the music alone.
// Temporary and load sources take their settings when they start, so the two started earlier stay
// audible, while the one started afterwards is muted from the beginning.
TEST_F(SoundManagerTest, MutingEffectsReachesTheFixedSourcesButNotATemporarySourceAlreadyPlaying)
{
    ASSERT_NE(sound.EffectsSource(), nullptr);
    eng::AudioSource* before = sound.StartTempSound(Clip("shot"));
    eng::AudioSource* loading = sound.StartLoadSound(Clip("load"));
    sound.ToggleEffects();
    EXPECT_TRUE(sound.EffectsSource()->mute);
    EXPECT_TRUE(sound.EffectsSourceLoop()->mute);
    EXPECT_FALSE(sound.MusicSource()->mute);
    EXPECT_FALSE(before->mute);
    EXPECT_FALSE(loading->mute);
    EXPECT_TRUE(loading->IsPlaying());

    eng::AudioSource* after = sound.StartTempLoopSoundDelayed(Clip("late"), 0.5f);
    EXPECT_TRUE(after->mute);
    EXPECT_TRUE(after->loop);
    EXPECT_FLOAT_EQ(after->volume, 0.7f);  // the effects source's volume when it started
    // A temporary source lives on its own object directly below the manager.
    EXPECT_EQ(&after->GetGameObject().GetTransform().Parent()->GetGameObject(), &sound.GetGameObject());
    // Without a clip there is nothing to play, and the caller gets null back, so a result must be
    // checked before use.
    EXPECT_EQ(sound.StartTempSound(nullptr), nullptr);
}

// The argument is the state of the control, not of the mute: isOn false gives muted true. Each row
// comes twice, so the second pass changes nothing and shows that the entity is marked dirty even
// then.
TEST_F(SoundManagerTest, ATogglePassesTheControlStateInvertedAndAlwaysMarksTheSaveDirty)
{
    struct Row {
        bool isOn;
        bool muted;
    };
    for (Row row : {Row{false, true}, Row{false, true}, Row{true, false}, Row{true, false}}) {
        // Cleared in each pass, so the check below can only be met by this pass's own call.
        scene.Entity().SetDirty(false);
        sound.ToggleMusic(row.isOn);
        EXPECT_EQ(sound.MuteMusic(), row.muted);
        EXPECT_EQ(sound.MusicSource()->mute, row.muted);
        EXPECT_TRUE(scene.Entity().IsDirty()) << "isOn " << row.isOn;
    }
}

// Mutes the music through the control state and the effects through the plain flip, which turns
// the initial unmuted state into muted. Both must arrive in the next run, in the flags and on all
// three sources.
TEST_F(SoundManagerTest, TheMuteFlagsAreSavedAndTheNextRunStartsMuted)
{
    scene.HandOutBags();
    sound.ToggleMusic(false);
    sound.ToggleEffects();
    engine.SetFocus(false);  // writes at once

    // A second engine over the same save directory plays the part of the next run. Its flags are
    // checked straight after construction, so one frame has to be enough to load and apply them.
    eng::Engine next;
    next.SetWallClock(clock);
    SoundScene again(next, saves.Path());
    SoundManager& loaded = *again.manager;
    EXPECT_TRUE(loaded.MuteMusic());
    EXPECT_TRUE(loaded.MuteEffects());
    EXPECT_TRUE(loaded.MusicSource()->mute);
    EXPECT_TRUE(loaded.EffectsSource()->mute);
    EXPECT_TRUE(loaded.EffectsSourceLoop()->mute);
}

// A request for the loop that is already playing is recognised by the clip's name, not by the
// object. A clip of another name replaces the loop, and ending the loop stops the source and
// clears its clip.
TEST_F(SoundManagerTest, StartingTheLoopThatAlreadyPlaysKeepsItGoing)
{
    eng::AudioSource& loop = *sound.EffectsSourceLoop();
    sound.StartLoopSound(Clip("coin_loop"));
    RunFrames(6);
    const double playedFor = loop.Time();
    EXPECT_GT(playedFor, 0.0);

    sound.StartLoopSound(Clip("coin_loop"));  // another clip object of the same name
    // A restart would raise the count to 2 and set the time back to the start.
    EXPECT_EQ(loop.PlayCount(), 1);
    EXPECT_GE(loop.Time(), playedFor);

    sound.StartLoopSoundDelayed(Clip("other"), 0.2f);
    // The count rises as soon as the delayed start is requested; no frame has run since.
    EXPECT_EQ(loop.PlayCount(), 2);
    sound.EndLoopSource();
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_EQ(loop.clip, nullptr);
}

// Starting puts one load source below the manager, and a second start while it runs adds none.
// Completing removes that source and plays the completion sound on the effects source, but does
// nothing when no load sound is running.
TEST_F(SoundManagerTest, ALoadSoundCompletesOnlyWhileItRuns)
{
    auto& interaction = Create("Repair Area").AddComponent<LoadAndCompleteSoundController>();
    interaction.loadSound = Clip("load");
    interaction.completeSound = Clip("done");
    // Taken as a baseline, so the fixed sources below the manager do not enter the counts.
    const std::size_t children = sound.GetTransform().Children().size();
    eng::AudioSource& effects = *sound.EffectsSource();

    interaction.CompleteSound();  // nothing runs: not even the completion sound plays
    EXPECT_EQ(mixer.VoiceCount(effects), 0u);

    interaction.StartSound();
    interaction.StartSound();
    EXPECT_EQ(sound.GetTransform().Children().size(), children + 1);
    interaction.CompleteSound();
    // The child count is read after a frame, which gives the ended load source's object time to
    // leave the manager.
    RunFrames(1);
    EXPECT_FALSE(interaction.IsLoading());
    EXPECT_EQ(sound.GetTransform().Children().size(), children);
    EXPECT_EQ(mixer.VoiceCount(effects), 1u);
}

// This controller puts its source on its own object, not below the manager. Ending the sound
// destroys that whole object, so it belongs on things that are meant to vanish with their sound. A
// second start replaces the stored clip while the existing source keeps the first one.
TEST_F(SoundManagerTest, ATemporarySoundEndsWithTheObjectItPlaysOn)
{
    eng::GameObject& block = Create("Resource Block");
    auto& controller = block.AddComponent<TempSoundController>();
    controller.StartSound(Clip("coin"));
    ASSERT_NE(controller.AudioSource(), nullptr);
    EXPECT_EQ(&controller.AudioSource()->GetGameObject(), &block);
    controller.StartSound(Clip("pickup"));  // a source exists: only kept
    EXPECT_EQ(controller.clip->Name(), "pickup");
    EXPECT_EQ(controller.AudioSource()->clip->Name(), "coin");
    RunFrames(1);  // its start hook finds the source there

    controller.EndSound();
    EXPECT_TRUE(block.IsDestroyed());
}

// The toggle shows the inverse of the mute flag and passes changes back to the manager. The
// effects are muted before the template is built, so the control has to pick up the existing state
// instead of imposing its own.
TEST_F(SoundManagerTest, TheSettingsToggleShowsTheFlagAndDrivesIt)
{
    sound.ToggleEffects(false);
    eng::GameObject* object = scene.Instantiate("EffectsToggle");
    ASSERT_NE(object, nullptr);
    auto& toggle = *object->GetComponent<eng::ui::Toggle>();
    EXPECT_FALSE(toggle.IsOn());  // effects are muted
    // Setting up an effects toggle must not touch the music flag.
    EXPECT_FALSE(sound.MuteMusic());

    toggle.SetIsOn(true);  // the player switches them back on
    EXPECT_FALSE(sound.MuteEffects());
    EXPECT_FALSE(sound.EffectsSource()->mute);
}

/// The pitches of `hits` hits on a rock in a fresh game, as the generator draws them.
std::vector<float> Pitches(std::shared_ptr<eng::FakeWallClock> clock, bool withOutput, bool muted, int hits)
{
    // Each call has its own engine and save directory, so a mute saved by one call cannot reach
    // the next.
    eng::Engine engine;
    engine.SetWallClock(clock);
    if (withOutput) {
        engine.SetService<eng::AudioOutput>(std::make_shared<eng::NullAudioOutput>());
    }
    eng::test::TempDir saves;
    SoundScene scene(engine, saves.Path());
    if (muted) {
        scene.manager->ToggleEffects(false);
    }
    auto& rock = scene.Find<PlaySoundOnGatherableHit>("Rock");
    std::vector<float> pitches;
    for (int i = 0; i < hits; ++i) {
        rock.HandleGatherableHit();
        // Read before the frame runs, so each entry is the pitch set by the hit just handled.
        pitches.push_back(rock.AudioSource()->pitch);
        engine.RunFrames(1);
    }
    return pitches;
}

// The first hit uses pitch 1 and later ones draw from 0.8 up to but not including 1.2. The same
// sequence must come out with no output, with a null output and while muted, so a hit has to draw
// its pitch even when nobody can hear it.
TEST_F(SoundManagerTest, TheFirstHitPlaysAtPitchOneAndLaterHitsDrawTheSamePitchesInEveryRunner)
{
    const std::vector<float> silent = Pitches(clock, false, false, 6);
    EXPECT_EQ(silent[0], 1.0f);
    for (std::size_t i = 1; i < silent.size(); ++i) {
        EXPECT_GE(silent[i], 0.8f);
        EXPECT_LT(silent[i], 1.2f);
    }
    // Guards against one fixed pitch, which would pass the range check above.
    EXPECT_NE(silent[1], silent[2]);
    EXPECT_EQ(Pitches(clock, true, false, 6), silent);
    EXPECT_EQ(Pitches(clock, true, true, 6), silent);
}

// The frame before the first call lets the new object's components start. The second unlock finds
// the plot already unlocked and must not add a voice, so the count stays at 1.
TEST_F(SoundManagerTest, AnUnlockPlaysItsSoundOnceOnTheEffectsSource)
{
    eng::GameObject* plot = scene.Instantiate("UnlockSound");
    ASSERT_NE(plot, nullptr);
    RunFrames(1);
    auto* unlockable = plot->GetComponent<UnlockableController>();
    unlockable->Unlock();
    unlockable->Unlock();
    EXPECT_EQ(mixer.VoiceCount(*sound.EffectsSource()), 1u);
}

// Both levels are gained without a frame between them, so the first sound is still a voice when
// the second joins it and the count goes from 1 to 2.
TEST_F(SoundManagerTest, ALevelUpPlaysItsSoundOnTheEffectsSourceOncePerLevel)
{
    eng::GameObject* ride = scene.Instantiate("UpgradeSound");
    ASSERT_NE(ride, nullptr);
    RunFrames(1);
    auto* upgradable = ride->GetComponent<UpgradableController>();
    upgradable->LevelUp();
    EXPECT_EQ(mixer.VoiceCount(*sound.EffectsSource()), 1u);
    upgradable->LevelUp();
    EXPECT_EQ(mixer.VoiceCount(*sound.EffectsSource()), 2u);
}

}  // namespace sound_manager_test

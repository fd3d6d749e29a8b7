// The settings a player sets on the settings screen, over restarts of the shipped game on one save folder: the music
// and the sound effects switched off stay off, and the screen shows them so when it opens again.
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/GameApp.h"
#include "game/framework/audio/SoundManager.h"
#include "game/framework/ui/UIManager.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class SettingsRunTest : public ::testing::Test {
protected:
    struct Heard {
        bool music = true;    ///< the music toggle as the settings screen shows it
        bool effects = true;  ///< the sound-effects toggle
        bool musicMuted = false;
        bool effectsMuted = false;
    };

    /// One run: past the start-up, the settings opened (the toggles read), `change` applied to the toggles as a
    /// player's taps would, then the game ended as a device ends it.
    Heard Run(const std::function<void(eng::ui::Toggle& music, eng::ui::Toggle& effects)>& change = {})
    {
        GameOptions options;
        options.dataDir = QUORVALE_DATA_DIR;
        options.saveDir = saves.Path();
        GameApp app(options);
        std::string error;
        EXPECT_TRUE(app.Boot(error)) << error;
        eng::Engine& engine = app.GetEngine();
        engine.RunFrames(90);
        Heard heard;
        UIManager* ui = UIManager::Instance();
        EXPECT_NE(ui, nullptr);
        if (ui == nullptr) {
            return heard;
        }
        ui->OpenSettings();
        engine.RunFrames(2);
        eng::ui::Toggle* music = Toggle(engine, "Music Toggle");
        eng::ui::Toggle* effects = Toggle(engine, "Effects Toggle");
        EXPECT_TRUE(music != nullptr && effects != nullptr) << "the settings screen has no sound toggles";
        if (music == nullptr || effects == nullptr) {
            return heard;
        }
        heard.music = music->IsOn();
        heard.effects = effects->IsOn();
        if (change) {
            change(*music, *effects);
        }
        engine.RunFrames(2);
        if (SoundManager* sound = SoundManager::Instance()) {
            heard.musicMuted = sound->MuteMusic();
            heard.effectsMuted = sound->MuteEffects();
        }
        app.Quit();
        return heard;
    }

    static eng::ui::Toggle* Toggle(eng::Engine& engine, const char* name)
    {
        eng::GameObject* object = engine.Find(name);
        return object != nullptr ? object->GetComponent<eng::ui::Toggle>() : nullptr;
    }

    eng::test::TempDir saves;
};

TEST_F(SettingsRunTest, MusicAndEffectsSwitchedOffStayOffAcrossRestarts)
{
    const Heard first = Run([](eng::ui::Toggle& music, eng::ui::Toggle& effects) {
        music.SetIsOn(false);
        effects.SetIsOn(false);
    });
    EXPECT_TRUE(first.music && first.effects) << "a new player hears both";
    EXPECT_TRUE(first.musicMuted);
    EXPECT_TRUE(first.effectsMuted);

    const Heard second = Run([](eng::ui::Toggle& music, eng::ui::Toggle&) { music.SetIsOn(true); });
    EXPECT_FALSE(second.music) << "the screen shows what the last run left";
    EXPECT_FALSE(second.effects);
    EXPECT_FALSE(second.musicMuted);
    EXPECT_TRUE(second.effectsMuted);

    const Heard third = Run();
    EXPECT_TRUE(third.music);
    EXPECT_FALSE(third.effects);
    EXPECT_FALSE(third.musicMuted);
    EXPECT_TRUE(third.effectsMuted);
}

}  // namespace

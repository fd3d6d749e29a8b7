#include "game/framework/audio/ToggleAudio.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/framework/audio/SoundManager.h"

void ToggleAudio::OnCreate()
{
    eng::ui::Toggle* toggle = GetGameObject().GetComponent<eng::ui::Toggle>();
    toggle_ = toggle;
    if (toggle == nullptr) {
        return;
    }
    // The binding a settings screen would author on the toggle; it exists before the toggle shows the flags, so
    // showing them passes through Toggle() as every later change does.
    changed_ = toggle->OnValueChanged().Connect([this](bool) { Toggle(); });
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) {
        return;
    }
    if (toggleMusic_) {
        toggle->SetIsOn(!sound->MuteMusic());
    }
    if (toggleEffects_) {
        toggle->SetIsOn(!sound->MuteEffects());
    }
}

void ToggleAudio::Toggle()
{
    if (!toggle_) {
        toggle_ = GetGameObject().GetComponent<eng::ui::Toggle>();
    }
    eng::ui::Toggle* toggle = toggle_.Get();
    SoundManager* sound = SoundManager::Instance();
    if (toggle == nullptr || sound == nullptr) {
        return;
    }
    if (toggleMusic_) {
        sound->ToggleMusic(toggle->IsOn());
    }
    if (toggleEffects_) {
        sound->ToggleEffects(toggle->IsOn());
    }
}

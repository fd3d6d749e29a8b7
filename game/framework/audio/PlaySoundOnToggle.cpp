/*
 * Finds the toggle at creation and connects to it at start; an object without a toggle stays
 * silent.
 */
#include "game/framework/audio/PlaySoundOnToggle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"

void PlaySoundOnToggle::OnCreate()
{
    toggle_ = GetGameObject().GetComponent<eng::ui::Toggle>();
}

void PlaySoundOnToggle::OnStart()
{
    if (eng::ui::Toggle* toggle = toggle_.Get()) {
        changed_ = toggle->OnValueChanged().Connect([this](bool) { PlaySoundEffect(); });
    }
}

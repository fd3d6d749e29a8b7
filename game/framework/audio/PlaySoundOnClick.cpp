/*
 * Looks up the button once at creation and listens to its clicks while enabled; without a button
 * it stays silent.
 */
#include "game/framework/audio/PlaySoundOnClick.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

void PlaySoundOnClick::OnCreate()
{
    btn_ = GetGameObject().GetComponent<eng::ui::Button>();
}

void PlaySoundOnClick::OnEnable()
{
    if (eng::ui::Button* button = btn_.Get()) {
        click_ = button->OnClick().Connect([this] { PlaySoundEffect(); });
    }
}

void PlaySoundOnClick::OnDisable()
{
    click_.Reset();
}

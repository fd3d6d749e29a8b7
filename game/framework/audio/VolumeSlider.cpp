/*
 * Feeds the global volume from a slider by signal, or from an image by comparing values each
 * frame.
 */
#include "game/framework/audio/VolumeSlider.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/framework/audio/SoundManager.h"

void VolumeSlider::ChangeGlobalVolume(float volume)
{
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->ChangeGlobalVolume(volume);
    }
}

void VolumeSlider::OnStart()
{
    if (eng::ui::Slider* slider = slider_.Get()) {
        // Applied before connecting, since the signal reports only later changes.
        ChangeGlobalVolume(slider->Value());
        changed_ = slider->OnValueChanged().Connect([](float value) { ChangeGlobalVolume(value); });
        return;
    }
    if (eng::ui::Image* image = image_.Get()) {
        ChangeGlobalVolume(image->FillAmount());
    }
}

void VolumeSlider::OnUpdate()
{
    eng::ui::Image* image = image_.Get();
    if (image == nullptr) {
        return;
    }
    SoundManager* sound = SoundManager::Instance();
    // The fill wins over other writers: at fill 0.5, a volume set elsewhere to 0.8 returns to 0.5
    // on the next update.
    if (sound != nullptr && sound->GlobalVolume() != image->FillAmount()) {
        sound->ChangeGlobalVolume(image->FillAmount());
    }
}

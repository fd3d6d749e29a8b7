/*
 * Keeps the haptics toggle and the HapticsManager in step in both directions while the screen is
 * enabled. A user's change goes to the manager, and the manager's notice is written back to the
 * toggle silently. Missing widgets or a missing manager just leave their part unconnected.
 */
#include "game/framework/ui/SettingsScreen.h"

#include "game/framework/audio/HapticsManager.h"

HapticsManager* SettingsScreen::haptics() const
{
    return HapticsManager::Instance();
}

void SettingsScreen::OnScreenEnable()
{
    HapticsManager* manager = haptics();
    if (eng::ui::Toggle* toggle = hapticsToggle.Get()) {
        if (manager != nullptr) {
            // Set silently and before connecting, so showing the current state does not count as a
            // user's change.
            toggle->SetIsOnWithoutNotify(manager->Active());
        }
        hapticsChanged_ = toggle->OnValueChanged().Connect([this](bool isOn) { ToggleHaptics(isOn); });
    }
    if (manager != nullptr) {
        hapticsToggled_ = manager->OnToggle().Connect([this](HapticsManager& sender) { Haptics_OnToggle(sender); });
    }
    if (eng::ui::Button* button = closeButton.Get()) {
        closeClicked_ = button->OnClick().Connect([this] { Close(); });
    }
}

void SettingsScreen::OnScreenDisable()
{
    // The handlers capture this screen, so they must not outlive its enabled time.
    hapticsChanged_.Reset();
    hapticsToggled_.Reset();
    closeClicked_.Reset();
}

void SettingsScreen::ToggleHaptics(bool isOn)
{
    if (HapticsManager* manager = haptics()) {
        manager->SetActive(isOn);
    }
}

void SettingsScreen::Haptics_OnToggle(HapticsManager& sender)
{
    if (eng::ui::Toggle* toggle = hapticsToggle.Get()) {
        // A notifying setter would run ToggleHaptics and call SetActive again from inside the
        // manager's own notice.
        toggle->SetIsOnWithoutNotify(sender.Active());
    }
}

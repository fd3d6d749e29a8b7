/*
 * Opens the entry of UIManager's `screens` whose class is SettingsScreen, independently of its
 * `settingsScreen` field.
 */
#include "game/framework/ui/SettingsButton.h"

#include "game/framework/ui/SettingsScreen.h"
#include "game/framework/ui/UIManager.h"

void SettingsButton::Execute()
{
    if (UIManager* manager = UIManager::Instance()) {
        manager->OpenScreen<SettingsScreen>("");
    }
}

/*
 * Asks the haptics manager for a light pulse, and does nothing when there is no manager.
 */
#include "game/framework/ui/ButtonFeedback.h"

#include "game/framework/audio/HapticsManager.h"

void ButtonFeedback::Execute()
{
    if (HapticsManager* haptics = HapticsManager::Instance()) {
        haptics->Light();
    }
}

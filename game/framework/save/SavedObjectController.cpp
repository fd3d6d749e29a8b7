/*
 * Keeps one int in step with the save bag: creation registers the listener, and SaveState and
 * LoadSavedState copy the int out and in.
 */
#include "game/framework/save/SavedObjectController.h"

#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"

namespace EntitySaveSystem {

void SavedObjectController::OnCreate() { SaveManager::AddListener(*this); }

void SavedObjectController::SetValue(int newValue)
{
    value = newValue;
    SaveManager::SetDirty(*this, false);
}

void SavedObjectController::SaveState(SavedEntityData& saveData) { saveData.SetValue(kValueKey, value); }

void SavedObjectController::LoadSavedState(SavedEntityData& saveData)
{
    // A bag without the key resets the value to 0.
    value = saveData.GetValue<int>(kValueKey, 0);
}

}  // namespace EntitySaveSystem

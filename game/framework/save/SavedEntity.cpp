/*
 * Fetches the entity's save manager through SaveManager::Instance and keeps it until the reference
 * is empty.
 */
#include "game/framework/save/SavedEntity.h"

namespace EntitySaveSystem {

SaveManager* SavedEntity::GetSaveManager()
{
    if (!saveManager_) {
        saveManager_ = SaveManager::Instance();
    }
    return saveManager_.Get();
}

}  // namespace EntitySaveSystem

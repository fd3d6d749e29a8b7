#pragma once

#include "engine/core/Object.h"
#include "game/framework/save/BaseSavedEntity.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/save/SaveManager.h"

namespace EntitySaveSystem {

/// The game's saved entity: a saved entity of the game's save graph, served by the game's save manager.
class SavedEntity : public Base::BaseSavedEntity<SaveData> {
public:
    /// The manager that serves this entity: the instance, taken on first use.
    SaveManager* GetSaveManager() override;

private:
    eng::Ref<SaveManager> saveManager_;
};

}  // namespace EntitySaveSystem

/*
 * Keeps one placed pick-up's taken state in step with the save. OnCreate registers for the save
 * callbacks, OnEnable connects to the pick-up's collect signal, and that signal sets the flag,
 * which SaveState writes and LoadSavedState reads back.
 */
#include "game/player/carrying/PlacedPickupController.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntity.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/player/carrying/CollectibleController.h"

void PlacedPickupController::OnCreate()
{
    if (!collectible) {
        collectible = GetGameObject().GetComponent<CollectibleController>();
    }
    EntitySaveSystem::SaveManager::AddListener(*this);
}

void PlacedPickupController::OnEnable()
{
    if (CollectibleController* pickUp = collectible.Get()) {
        collect_ =
            pickUp->OnCollect().Connect([this](CollectibleController&, const CollectEventArgs&) { OnCollected(); });
    }
}

void PlacedPickupController::OnCollected()
{
    collected_ = true;
    // Into the bag now: the pick-up's object is destroyed with this component before the next save asks for it.
    EntitySaveSystem::SavedEntity* entity = nullptr;
    // Without an entity or a bag the direct write is skipped, and only the flag and the dirty mark
    // record the collection.
    if (EntitySaveSystem::SaveManager::TryGetSavedEntity(*this, entity) && entity->HoldsBag()) {
        SaveState(*entity->Bag());
    }
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

void PlacedPickupController::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    saveData.SetValue(kCollectedKey, collected_);
}

void PlacedPickupController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    // The present value is the fallback, so a bag without the key leaves the flag unchanged.
    collected_ = saveData.GetValue<bool>(kCollectedKey, collected_);
    if (collected_) {
        GetEngine().Destroy(GetGameObject());  // taken on an earlier run
    }
}

/*
 * Provides the health, saving and health bar that gatherable nodes build on. A hit here only
 * raises the event and takes no health; that is left to overrides.
 */
#include "game/player/carrying/GatherableBaseController.h"

#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/framework/ui/ProgressBar.h"

void GatherableBaseController::OnCreate()
{
    InitHealth();
    // Registered after the health is set, so a state loaded from then on is not overwritten by the
    // default.
    EntitySaveSystem::SaveManager::AddListener(*this);
}

void GatherableBaseController::InitHealth()
{
    // With a maximum of 10, the unset -1 becomes 10, while an authored 0 stays 0.
    if (currentHealth < 0.0f) {
        currentHealth = maxHealth;
    }
}

bool GatherableBaseController::IsGatherable(GathererController& /*gatherer*/)
{
    return true;
}

void GatherableBaseController::ResourceHit(GathererController& /*gatherer*/, int /*hits*/)
{
    onGatherableHit_.Emit();
}

void GatherableBaseController::OnResourceHitResult(GathererController& /*gatherer*/, int /*hits*/,
                                                   int /*spawnedResources*/)
{
}

void GatherableBaseController::ResourceHitAnimation(int /*hits*/) {}

void GatherableBaseController::UpdateHealhBar(bool instant)
{
    ProgressBar* bar = healthBar.Get();
    if (bar == nullptr) {
        return;
    }
    bar->SetActive(ActivateHealthBar(), false);
    // The bar takes a share, not points: 5 of 10 health gives 0.5.
    bar->SetValue(Health(), instant);
}

void GatherableBaseController::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    saveData.SetValue(kCurrentHealthKey, currentHealth);
}

void GatherableBaseController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    currentHealth = saveData.GetValue<float>(kCurrentHealthKey, maxHealth);
}

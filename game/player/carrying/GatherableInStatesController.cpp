/*
 * Runs a gatherable node from its first hit to its removal. A hit first throws pick-ups, then
 * lowers the health and swaps the damage model; the hit that brings the health to zero starts the
 * respawn or the shrinking. Two counters carry the yield: spawnedResources grows when pick-ups are
 * thrown, numOfResourcesCollected only when one reaches the currency. Saving and loading rest on
 * the collected count, so the two counters are equal again after a load.
 */
#include "game/player/carrying/GatherableInStatesController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/framework/audio/HapticsManager.h"
#include "game/framework/economy/EconomyRecords.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/player/carrying/GatherableGatherController.h"
#include "game/player/carrying/GathererController.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/characters/PlayerController.h"

#include <algorithm>
#include <cmath>

void GatherableInStatesController::OnCreate()
{
    InitHealth();
    if (auto* saves = EntitySaveSystem::SaveManager::Instance()) {
        saves->AddEntityRuntime(*this);
    }
    if (gatherController.Get() == nullptr) {
        gatherController = GetGameObject().GetComponent<GatherableGatherController>();
    }
}

bool GatherableInStatesController::IsDepleted() const
{
    // Both conditions matter: a node at zero health whose pick-ups are still lying about is dead
    // but not yet depleted. ResourceHit refuses it all the same, because it tests IsDead.
    return IsDead() && numOfResourcesCollected >= static_cast<float>(resourcesAmount);
}

bool GatherableInStatesController::ActivateHealthBar() const
{
    const GatherableGatherController* area = gatherController.Get();
    return !IsDepleted() && area != nullptr && area->IsInteracting() && wasHit;
}

int GatherableInStatesController::ResourcesLeft() const
{
    // Counts what has been thrown, not what has been collected, so pick-ups on the ground are not
    // thrown a second time.
    return std::max(0, resourcesAmount - static_cast<int>(spawnedResources));
}

void GatherableInStatesController::ResourceHit(GathererController& gatherer, int hits)
{
    if (IsDead()) {
        return;
    }
    // Set before the signal and before UpdateStates, which ends in UpdateHealhBar; that call keeps
    // the flag only while the area is interacting.
    wasHit = true;
    onGatherableHit_.Emit();
    if (IsDestroyed()) {
        return;  // a listener ended the node
    }

    const PlayerController* player = gatherer.GetGameObject().GetComponent<PlayerController>();
    // A gatherer without a PlayerController hits with a power of 1.
    const float damage = (player != nullptr ? player->PlayerPower() : 1.0f) * static_cast<float>(hits);
    // Each hit yields its share, but never beyond what the node holds; the killing hit throws the rest.
    const int left = ResourcesLeft();
    int spawned = left;
    // Tested against the health before the hit. With 10 health, 3 resources per hit and a damage
    // of 1.5, the share is floor(4.5) = 4, cut down to what is left. With 1.5 health the same hit
    // kills, and spawned keeps the whole remainder.
    if (currentHealth - damage > 0.0f) {
        const float share = std::floor(damage * static_cast<float>(resourcesAmountPerHit));
        spawned = std::clamp(static_cast<int>(std::max(share, 0.0f)), 0, left);
    }
    // Counted before the throw, so ResourcesLeft already excludes these pick-ups while
    // OnResourceHitResult runs.
    spawnedResources += static_cast<float>(spawned);
    OnResourceHitResult(gatherer, hits, spawned);
    ResourceHitAnimation(hits);

    currentHealth = std::clamp(currentHealth - damage, 0.0f, maxHealth);
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
    UpdateStates();
    // The exact comparison works because the clamp above returns exactly 0 for any hit that takes
    // the health to zero or below.
    if (currentHealth == 0.0f) {
        Respawn(false);
    }
}

void GatherableInStatesController::OnResourceHitResult(GathererController& /*gatherer*/, int /*hits*/, int spawned)
{
    ResourceGenerator* thrower = generator.Get();
    if (spawned <= 0 || thrower == nullptr || resourceType == nullptr) {
        if (spawned > 0) {
            eng::log::Warn("[{}] '{}' has no generator or resource kind: {} pick-ups are not thrown", TypeName(),
                           GetGameObject().Name(), spawned);
        }
        return;
    }
    // Without records the currency stays null, and the pick-ups are thrown all the same.
    auto* records = IdleFramework::EconomyRecords::Current();
    std::shared_ptr<IdleFramework::CurrencyData> currency =
        records != nullptr ? records->FindCurrency(resourceType->id) : nullptr;
    // The callbacks below can run long after this call, when the node may be gone, so they hold a
    // reference that is checked on use instead of a bare pointer.
    eng::Ref<GatherableInStatesController> self(this);
    for (int i = 0; i < spawned; ++i) {
        thrower->ResourceType(resourceType);
        // Each pick-up is generated on its own with an amount of 1, so one collected block adds
        // exactly one to the collected count.
        thrower->Generate(IdleFramework::CurrencyAmount(currency, 1.0))
            .Then([self](const eng::Ref<ResourceController>& visual) {
                ResourceController* block = visual.Get();
                if (block == nullptr) {
                    return;
                }
                block->OnResourceAddedToCurrency = [self] {
                    if (GatherableInStatesController* node = self.Get()) {
                        node->ResourceCollected();
                    }
                };
            });
    }
}

void GatherableInStatesController::ResourceCollected()
{
    numOfResourcesCollected += 1.0f;
    onGatherableResourceCollected_.Emit();
    // A listener of the signal may have ended the node, which must then not be marked for saving.
    if (!IsDestroyed()) {
        EntitySaveSystem::SaveManager::SetDirty(*this, true);
    }
}

void GatherableInStatesController::ResourceHitAnimation(int /*hits*/)
{
    // Effect, animator trigger and haptics are independent of each other; a missing one is skipped
    // and the rest still play.
    if (!gatherFx.empty()) {
        if (auto* loader = GetEngine().FindService<eng::data::SceneLoader>()) {
            if (eng::GameObject* fx = loader->Instantiate(GetEngine(), gatherFx, &GetTransform())) {
                fx->SetActive(true);
            }
        }
    }
    if (eng::Animator* hitAnimator = animator.Get()) {
        hitAnimator->SetTrigger("hit");
    }
    if (HapticsManager* haptics = HapticsManager::Instance()) {
        haptics->Light();
    }
}

void GatherableInStatesController::UpdateStates()
{
    UpdateHealhBar(false);
    // All models are switched off first, so at most one is visible afterwards, whichever was shown
    // before.
    for (const auto& state : states) {
        if (eng::GameObject* model = state.Get()) {
            model->SetActive(false);
        }
    }
    const std::size_t count = states.size();
    if (count == 0) {
        return;
    }
    const float health = Health();
    for (std::size_t i = 0; i < count; ++i) {
        // Each model covers the health up to its upper edge. With three models the edges are 1/3,
        // 2/3 and 1: a value of 0.5 fails the first test and passes the second, so states[1] is
        // shown. A value of 0 shows states[0].
        if (health <= static_cast<float>(i + 1) / static_cast<float>(count)) {
            if (eng::GameObject* model = states[i].Get()) {
                model->SetActive(true);
            }
            return;
        }
    }
}

void GatherableInStatesController::UpdateHealhBar(bool instant)
{
    GatherableBaseController::UpdateHealhBar(instant);
    const GatherableGatherController* area = gatherController.Get();
    // The base runs first and still sees the old flag. Afterwards the flag survives only while the
    // area is interacting, so a gatherer who comes back has to hit again before ActivateHealthBar
    // is true.
    wasHit = area != nullptr && area->IsInteracting() && wasHit;
}

void GatherableInStatesController::Respawn(bool spawnImmediate)
{
    UpdateHealhBar(true);
    if (!DoesRespawn()) {
        Despawn(false);
        return;
    }
    // A call still waiting is dropped first, so repeated respawns leave a single Spawn pending.
    CancelInvoke(kSpawnCall);
    Invoke(kSpawnCall, spawnImmediate ? 0.0f : respawnTimeout, [this] { Spawn(); });
}

void GatherableInStatesController::Spawn()
{
    // The node comes back only in name: its health stays as it is.
    if (IsDepleted()) {
        wasHit = false;
        UpdateHealhBar(true);
    }
}

void GatherableInStatesController::Despawn(bool instant)
{
    eng::GameObject* model = resource.Get();
    // With no model there is nothing to shrink, so the despawn is announced at once, as in the
    // instant case. Otherwise the signal waits until the tween has finished.
    if (instant || model == nullptr) {
        if (model != nullptr) {
            model->SetActive(false);
        }
        onGatherableDespawn_.Emit();
        return;
    }
    eng::Ref<GatherableInStatesController> self(this);
    eng::Ref<eng::GameObject> shrinking(model);
    eng::TweensOf(GetEngine())
        .Scale(model->GetTransform(), 0.0f, kDespawnSeconds)
        .OnComplete([self, shrinking] {
            if (eng::GameObject* gone = shrinking.Get()) {
                gone->SetActive(false);
            }
            // Node and model are checked separately, since either may be gone when the tween ends.
            if (GatherableInStatesController* node = self.Get()) {
                node->onGatherableDespawn_.Emit();
            }
        });
}

int GatherableInStatesController::SavedHealth() const
{
    // A node that yields nothing has no collected count to go by: its own health is what it has.
    if (resourcesAmount <= 0) {
        return static_cast<int>(std::ceil(currentHealth));
    }
    const float collected = std::clamp(numOfResourcesCollected / static_cast<float>(resourcesAmount), 0.0f, 1.0f);
    // Rounded up so that a node with something left to collect is never saved as dead. With a
    // maxHealth of 10 and 3 of 4 collected, 2.5 is saved as 3; with all 4 collected the result is
    // 0.
    return static_cast<int>(std::ceil(maxHealth * (1.0f - collected)));
}

void GatherableInStatesController::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    saveData.SetValue(kCollectedKey, numOfResourcesCollected);
    saveData.SetValue(kCurrentHealthKey, SavedHealth());
}

void GatherableInStatesController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    const float health = saveData.GetValue<float>(kCurrentHealthKey, maxHealth);
    // Rounding up in SavedHealth can exceed a fractional maxHealth, which the clamp corrects. A
    // value that is not finite counts as full health, since a clamp would let NaN through.
    currentHealth = std::isfinite(health) ? std::clamp(health, 0.0f, maxHealth) : maxHealth;
    const int collected = std::max(0, saveData.GetValue<int>(kCollectedKey, 0));
    numOfResourcesCollected = static_cast<float>(collected);
    // Thrown but uncollected pick-ups become available again: with 10 resources, 6 thrown and 4
    // collected, ResourcesLeft is 6 after the load, not 4.
    spawnedResources = numOfResourcesCollected;
    UpdateStates();
    // Needs both the health and the collected count restored above. An exhausted node disappears
    // without the shrinking.
    if (IsDepleted()) {
        Despawn(true);
    }
}

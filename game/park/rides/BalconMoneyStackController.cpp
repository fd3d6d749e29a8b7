/*
 * Gives the player the money blocks piled in a stack and carries their total across a save.
 * Stepping on the area pops every block and asks the generator to send each block's amount to the
 * player's own stack. Saving writes only the sum, and loading turns that number into a single
 * block, so the total survives but the number of blocks does not.
 */
#include "game/park/rides/BalconMoneyStackController.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"
#include "game/framework/audio/HapticsManager.h"
#include "game/framework/audio/SoundManager.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/player/characters/PlayerController.h"
#include "game/player/interaction/InteractionActor.h"

#include <cmath>

void BalconMoneyStackController::OnCreate()
{
    if (Main() == nullptr) {  // per-actor instances save nothing of their own
        EntitySaveSystem::SaveManager::AddListener(*this);
    }
}

InteractionController& BalconMoneyStackController::GetInstance()
{
    // The cast relies on NewInstance() adding this same class. The references are copied on each
    // call, so an instance added at run time works on the same stack, generator and sound as this
    // one.
    auto& instance = static_cast<BalconMoneyStackController&>(InteractionController::GetInstance());
    instance.stackController = stackController;
    instance.playerGenerator = playerGenerator;
    instance.moneyResourceType = moneyResourceType;
    instance.clip = clip;
    return instance;
}

double BalconMoneyStackController::MoneyWaiting() const
{
    const ResourceStackController* stack = stackController.Get();
    if (stack == nullptr) {
        return 0.0;
    }
    double total = 0.0;
    for (const eng::Ref<ResourceController>& block : stack->items) {
        if (const ResourceController* held = block.Get()) {
            total += held->Amount().Value();
        }
    }
    return total;
}

void BalconMoneyStackController::OnInteractionBegin()
{
    InteractionController::OnInteractionBegin();
    InteractionActor* actor = CurrentActor();
    auto* player = actor != nullptr ? actor->GetGameObject().GetComponent<PlayerController>() : nullptr;
    ResourceStackController* stack = stackController.Get();
    ResourceGenerator* generator = playerGenerator.Get();
    if (player == nullptr || stack == nullptr || stack->Count() == 0) {
        return;
    }
    // Read once before popping, so the loop's bound does not move while blocks are taken out.
    const int count = stack->Count();
    for (int i = 0; i < count; ++i) {
        ResourceController* block = stack->Pop();
        if (block == nullptr || generator == nullptr) {
            continue;
        }
        generator->Resource(block).ResourceType(block->resourceType).From(stack).To(player->CollectStack()).Clip("");
        generator->Generate(block->Amount().Clone());
    }
    // Marked after the loop, when MoneyWaiting() no longer counts the popped blocks.
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
    // One sound and one haptic pulse for the whole collection, however many blocks it held.
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && clip != nullptr) {
        sound->PlaySound(clip);
    }
    if (HapticsManager* haptics = HapticsManager::Instance()) {
        haptics->Light();
    }
}

void BalconMoneyStackController::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    saveData.SetValue(kMoneyWaitingKey, MoneyWaiting());
}

void BalconMoneyStackController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    // With no saved value the default is the current total, so nothing is restored below.
    const double saved = saveData.GetValue<double>(kMoneyWaitingKey, MoneyWaiting());
    // NaN, infinite and negative values are turned away here, before a block is made from them.
    if (!std::isfinite(saved) || saved < 0.0) {
        eng::log::Warn("[BalconMoneyStackController] {}: the saved money waiting ({}) is not an amount; kept {}",
                       GetGameObject().Name(), saved, MoneyWaiting());
        return;
    }
    // Only an empty stack is filled. After a load of 50 the stack holds 50, so a second load adds
    // nothing instead of making 100.
    if (saved > 0.0 && MoneyWaiting() == 0.0) {
        RestoreMoney(saved);
    }
}

void BalconMoneyStackController::RestoreMoney(double amount)
{
    ResourceStackController* stack = stackController.Get();
    const auto loader = GetEngine().FindService<eng::data::SceneLoader>();
    if (stack == nullptr || moneyResourceType == nullptr || loader == nullptr) {
        eng::log::Warn("[BalconMoneyStackController] {}: {} money waiting cannot be shown (no stack or block kind)",
                       GetGameObject().Name(), amount);
        return;
    }
    eng::GameObject* made = loader->Instantiate(GetEngine(), moneyResourceType->block, &stack->Container());
    auto* block = made != nullptr ? made->GetComponent<ResourceController>() : nullptr;
    if (block == nullptr) {
        eng::log::Warn("[BalconMoneyStackController] {}: the block template \"{}\" makes no block",
                       GetGameObject().Name(), moneyResourceType->block);
        return;
    }
    // Starts from the block's own amount and changes only its number. The value is set before the
    // push, so the block enters the stack already worth the restored sum.
    IdleFramework::CurrencyAmount value = block->Amount().Clone();
    value.SetValue(amount);
    block->SetAmount(value);
    stack->Push(*block);
}

#include "game/player/carrying/CollectibleCollectController.h"

#include "engine/scene/Engine.h"
#include "game/framework/audio/HapticsManager.h"
#include "game/player/carrying/CollectibleController.h"
#include "game/player/carrying/CollectibleTriggerController.h"
#include "game/player/carrying/ResourceAnimationExtensions.h"
#include "game/player/carrying/ResourceController.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/carrying/ResourceStackController.h"

#include <algorithm>

namespace {

void DestroyObjectOf(const eng::Ref<CollectibleController>& collectible)
{
    if (CollectibleController* pickUp = collectible.Get()) {
        pickUp->GetEngine().Destroy(pickUp->GetGameObject());
    }
}

}  // namespace

void CollectibleCollectController::OnEnable()
{
    CollectibleTriggerController* sensor = trigger.Get();
    if (sensor == nullptr) {
        return;
    }
    intent_ =
        sensor->OnCollectIntent().Connect([this](CollectibleTriggerController& from, const CollectEventArgs& args) {
            if (args.collectible != nullptr && CanCollect(*args.collectible)) {
                from.Collect(*args.collectible);
            }
        });
    collect_ = sensor->OnCollect().Connect([this](CollectibleTriggerController&, const CollectEventArgs& args) {
        if (args.collectible != nullptr && CanCollect(*args.collectible)) {
            TryCollect(*args.collectible);
        }
    });
}

void CollectibleCollectController::OnDisable()
{
    intent_.Reset();
    collect_.Reset();
}

bool CollectibleCollectController::CanCollect() const
{
    if (behaviour != CollectBehaviourType::Stack) {
        return true;
    }
    ResourceStackController* target = stack.Get();
    return target != nullptr && target->CanFit(1);
}

bool CollectibleCollectController::CanCollect(const CollectibleController& collectible) const
{
    if (!CanCollect()) {
        return false;
    }
    if (resourceTypes.empty()) {
        return true;
    }
    const ResourceController* block = collectible.resource.Get();
    const ResourceType* kind = block != nullptr ? block->resourceType.get() : nullptr;
    const bool listed = std::any_of(resourceTypes.begin(), resourceTypes.end(),
                                    [kind](const auto& type) { return type != nullptr && type.get() == kind; });
    return policy == CollectPolicy::Allow ? listed : !listed;
}

bool CollectibleCollectController::TryCollect(CollectibleController& collectible)
{
    // Another collector on the same sensor may have taken it within this announcement already.
    if (collectible.IsDestroyed() || !CanCollect(collectible)) {
        return false;
    }
    switch (behaviour) {
        case CollectBehaviourType::Collect:
            CollectToStack(collectible);
            break;
        case CollectBehaviourType::Generate:
            GenerateFrom(collectible);
            break;
        case CollectBehaviourType::Stack:
            MoveOntoStack(collectible);
            break;
    }
    return true;
}

void CollectibleCollectController::CollectToStack(CollectibleController& collectible)
{
    ResourceController* block = collectible.resource.Get();
    if (block != nullptr) {
        block->GetTransform().SetParent(nullptr, true);
    }
    GetEngine().Destroy(collectible.GetGameObject());
    if (useHaptics) {
        if (HapticsManager* haptics = HapticsManager::Instance()) {
            haptics->Light();
        }
    }
    if (block == nullptr) {
        return;
    }
    const eng::Ref<ResourceController> flying(block);
    const bool credit = addToCurrency;
    auto land = [flying, credit] {
        ResourceController* landed = flying.Get();
        if (landed == nullptr || !credit) {
            return;
        }
        landed->AddToCurrency();
        landed->GetEngine().Destroy(landed->GetGameObject());
    };
    ResourceStackController* target = stack.Get();
    if (target == nullptr) {
        land();
        return;
    }
    eng::Sequence flight = ResourceAnimationExtensions::AnimateCollectCurrency(
        block->ContentTransform(), block->GetTransform(), &target->GetTransform(), kCollectFlightDuration, 1.0f, 0.0f,
        true, true);
    flight.SetLink(*block);
    flight.OnComplete(land);
}

void CollectibleCollectController::GenerateFrom(CollectibleController& collectible)
{
    ResourceGenerator* regenerator = generator.Get();
    ResourceController* block = collectible.resource.Get();
    const eng::Ref<CollectibleController> pickUp(&collectible);
    if (regenerator == nullptr || block == nullptr) {
        DestroyObjectOf(pickUp);
        return;
    }
    IdleFramework::CurrencyAmount total = block->Amount().Clone();
    regenerator->Resource(block);
    regenerator->Generate(total, [pickUp](ResourceController&) { DestroyObjectOf(pickUp); });
}

void CollectibleCollectController::MoveOntoStack(CollectibleController& collectible)
{
    ResourceController* block = collectible.resource.Get();
    ResourceStackController* target = stack.Get();
    const eng::Ref<CollectibleController> pickUp(&collectible);
    if (block == nullptr || target == nullptr) {
        DestroyObjectOf(pickUp);
        return;
    }
    const eng::Ref<ResourceController> moving(block);
    const eng::Ref<ResourceStackController> into(target);
    const bool credit = addToCurrency;
    eng::Sequence move = ResourceAnimationExtensions::AnimateMoveToStack(*block, *target, kStackMoveDuration);
    move.OnComplete([moving, into, pickUp, credit] {
        ResourceController* landed = moving.Get();
        if (landed != nullptr && credit) {
            // Off the stack before it goes, so the stack keeps no dead entry filling its room.
            if (ResourceStackController* held = into.Get()) {
                held->Remove(*landed);
            }
            landed->AddToCurrency();
            landed->GetEngine().Destroy(landed->GetGameObject());
        }
        DestroyObjectOf(pickUp);
    });
}

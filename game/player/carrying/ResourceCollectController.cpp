/*
 * Accepts blocks of one resource kind and disposes of them in one of three ways: drawn in to this
 * object, regenerated as new pieces, or moved onto a stack. TryCollect checks and dispatches; the
 * chosen method starts the work, and any credit is given later, from a completion or arrival
 * callback.
 */
#include "game/player/carrying/ResourceCollectController.h"

#include "engine/scene/Engine.h"
#include "game/player/carrying/CollectibleCollectController.h"
#include "game/player/carrying/ResourceAnimationExtensions.h"
#include "game/player/carrying/ResourceGenerator.h"

bool ResourceCollectController::CanCollect(const ResourceController& item) const
{
    // Kinds are compared by identity, and an unset kind matches nothing, not even a block without
    // one.
    return CanCollect() && resourceType != nullptr && item.resourceType.get() == resourceType.get();
}

bool ResourceCollectController::TryCollect(ResourceController& item)
{
    if (item.IsDestroyed() || !CanCollect(item)) {
        return false;
    }
    switch (behaviour) {
        case CollectBehaviourType::Collect:
            CollectIn(item);
            break;
        case CollectBehaviourType::Generate:
            GenerateFrom(item);
            break;
        case CollectBehaviourType::Stack:
            MoveOntoStack(item);
            break;
    }
    // True means the item was accepted, not that it has landed or been credited.
    return true;
}

void ResourceCollectController::CollectIn(ResourceController& block)
{
    // The callback runs after the flight, so it holds a reference that can turn null and a copy of
    // the credit setting, and needs nothing from this controller.
    const eng::Ref<ResourceController> flying(&block);
    const bool credit = addToCurrency;
    eng::Sequence flight = ResourceAnimationExtensions::AnimateCollect(block, GetTransform());
    flight.OnComplete([flying, credit] {
        ResourceController* landed = flying.Get();
        if (landed == nullptr) {
            return;
        }
        if (credit) {
            landed->AddToCurrency();
        }
        landed->GetEngine().Destroy(landed->GetGameObject());  // shrunk to nothing: nothing is left to show
    });
}

void ResourceCollectController::GenerateFrom(ResourceController& block)
{
    if (ResourceGenerator* regenerator = generator.Get()) {
        const bool credit = addToCurrency;
        // The generator consumes the amount it is given; the block itself goes at once.
        IdleFramework::CurrencyAmount total = block.amount.Clone();
        regenerator->ResourceType(block.resourceType).Resource(nullptr);
        regenerator->Generate(total, [credit](ResourceController& piece) {
            if (credit) {
                piece.AddAmountToCurrency();
            }
        });
    }
    GetEngine().Destroy(block.GetGameObject());
}

void ResourceCollectController::MoveOntoStack(ResourceController& block)
{
    ResourceStackController* target = stack.Get();
    if (target == nullptr) {
        return;
    }
    const eng::Ref<ResourceController> moving(&block);
    const eng::Ref<ResourceStackController> into(target);
    const bool credit = addToCurrency;
    // The block is pushed as the move is built, so it takes up its slot during the whole flight,
    // before any credit is given.
    eng::Sequence move =
        ResourceAnimationExtensions::AnimateMoveToStack(block, *target, CollectibleCollectController::kStackMoveDuration);
    move.OnComplete([moving, into, credit] {
        ResourceController* landed = moving.Get();
        if (landed == nullptr || !credit) {
            return;  // not credited: it stays in the stack
        }
        // Off the stack before it goes, so the stack keeps no dead entry filling its room.
        if (ResourceStackController* held = into.Get()) {
            held->Remove(*landed);
        }
        landed->AddToCurrency();
        landed->GetEngine().Destroy(landed->GetGameObject());
    });
}

/*
 * Each frame, takes every collectable pick-up in the registry without going through a sensor: it
 * marks the pick-up collected, frees its block and has the generator turn the block's amount into
 * pieces. Without a generator no pick-up is touched.
 */
#include "game/player/carrying/CollectibleAutoCollectController.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/player/carrying/CollectibleController.h"
#include "game/player/carrying/ResourceController.h"
#include "game/player/carrying/ResourceGenerator.h"

void CollectibleAutoCollectController::OnUpdate()
{
    ResourceGenerator* regenerator = generator.Get();
    if (regenerator == nullptr) {
        return;
    }
    const bool credit = addToCurrency;
    // The list is a copy, so pick-ups that leave the registry in OnDisable cannot upset this loop.
    for (CollectibleController* collectible : CollectibleController::GetAllCollectibles()) {
        if (collectible->IsDestroyed() || !collectible->IsCollectable()) {
            continue;
        }
        // Sets the flag directly instead of calling Collect, so no collect event is raised and no
        // collector is told to take the same block.
        collectible->SetCollected(true);
        if (ResourceController* block = collectible->resource.Get()) {
            block->GetTransform().SetParent(nullptr, true);
            regenerator->ResourceType(block->resourceType).Resource(block);
            // The block's amount is handed over and consumed; the block then flies as the first piece.
            IdleFramework::CurrencyAmount total = block->amount.Clone();
            block->amount.SetValue(0.0);
            regenerator->Generate(total, [credit](ResourceController& piece) {
                if (credit) {
                    piece.AddAmountToCurrency();
                }
            });
        }
        GetEngine().Destroy(collectible->GetGameObject());
    }
}

/*
 * Keeps a static registry of the enabled pick-ups and takes each one from its opening delay to
 * being collected. Two flags form the gate: one opens when the delay is over, the other closes
 * when the pick-up is taken. Collect raises the event that a sensor passes on, while AutoCollect
 * only offers the pick-up to the player's sensor, whose collectors may still refuse it.
 */
#include "game/player/carrying/CollectibleController.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/framework/stage/GameManager.h"
#include "game/player/carrying/CollectibleTriggerController.h"
#include "game/player/characters/PlayerController.h"

#include <algorithm>

void CollectibleController::OnCreate()
{
    // Closed here already because the wait begins only in OnStart; a sensor could otherwise take
    // the pick-up in between.
    if (collectDelay > 0.0f) {
        collectable = false;
    }
    if (autoCollectable) {
        // The offer must come after the opening delay, since the sensor ignores a pick-up that is
        // not collectable yet. The defaults of 2 and 1 seconds leave about a second between them.
        Invoke("AutoCollect", autoCollectDelay, [this] { AutoCollect(); });
    }
}

void CollectibleController::OnStart()
{
    if (collectDelay > 0.0f) {
        StartRoutine(WaitCollectDelay());
    }
}

eng::Routine CollectibleController::WaitCollectDelay()
{
    collectable = false;
    co_await eng::WaitSeconds(collectDelay);
    collectable = true;
}

void CollectibleController::OnEnable()
{
    std::erase_if(collectibles_, [](const auto& entry) { return entry.Get() == nullptr; });
    if (std::find(collectibles_.begin(), collectibles_.end(), this) == collectibles_.end()) {
        collectibles_.emplace_back(this);
    }
}

void CollectibleController::OnDisable()
{
    std::erase_if(collectibles_, [this](const auto& entry) { return entry.Get() == nullptr || entry.Get() == this; });
}

void CollectibleController::Collect(eng::Transform* /*target*/)
{
    if (collected) {
        return;
    }
    // Set before the event, so a listener that calls Collect again returns at once.
    collected = true;
    onCollect_.Emit(*this, CollectEventArgs{this});
}

void CollectibleController::AutoCollect()
{
    GameManager* game = GameManager::Instance();
    PlayerController* player = game != nullptr ? game->Player() : nullptr;
    CollectibleTriggerController* sensor = player != nullptr ? player->CollectibleTrigger() : nullptr;
    if (sensor == nullptr) {
        eng::log::Warn("[CollectibleController] {}: the game manager's player has no pick-up sensor to hand itself to",
                       GetGameObject().Name());
        return;
    }
    sensor->CollectibleIntention(this);
}

std::vector<CollectibleController*> CollectibleController::GetAllCollectibles()
{
    std::vector<CollectibleController*> all;
    for (const auto& entry : collectibles_) {
        if (CollectibleController* collectible = entry.Get()) {
            all.push_back(collectible);
        }
    }
    return all;
}

void CollectibleController::CollectAll(eng::Transform* target)
{
    for (CollectibleController* collectible : GetAllCollectibles()) {
        collectible->Collect(target);
    }
    collectibles_.clear();
}

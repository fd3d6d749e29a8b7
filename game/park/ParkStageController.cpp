/*
 * Puts the player where the park wants it once the base class has handled the stage load, then
 * switches it on. A missing player ends the work with a warning, while a missing spawn point
 * merely skips the move.
 */
#include "game/park/ParkStageController.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/characters/ArcadeIdlePlayerMotor.h"

AICharacterController* ParkStageController::Player() const
{
    return ArcadeIdlePlayerMotor::FindPlayer(GetEngine());
}

void ParkStageController::StageLoaded()
{
    StageBaseController::StageLoaded();
    AICharacterController* player = Player();
    if (player == nullptr) {
        eng::log::Warn("[ParkStageController] {}: the scene has no player to place", GetGameObject().Name());
        return;
    }
    eng::GameObject* spawn = playerSpawnPosition.Get();
    if (spawn == nullptr) {
        eng::log::Warn("[ParkStageController] {}: no player spawn position is set; the player stays where it is",
                       GetGameObject().Name());
    } else {
        const glm::vec3 position = spawn->GetTransform().Position();
        // A player that was never switched on has no motor yet to take the request: place its object directly.
        if (!player->MovePosition(position)) {
            player->GetTransform().SetPosition(position);
        }
    }
    // Comes last, so a player that was still off is enabled at the spawn point and not first where
    // the scene left it.
    player->GetGameObject().SetActive(true);
}

/*
 * Writes the player's position and active state into the run summary, leaving the JSON untouched
 * when no player is found.
 */
#include "game/player/characters/PlayerSummary.h"

#include "engine/scene/Engine.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/characters/ArcadeIdlePlayerMotor.h"

void SummarisePlayer(eng::Engine& engine, nlohmann::json& summary)
{
    AICharacterController* player = ArcadeIdlePlayerMotor::FindPlayer(engine);
    if (player == nullptr) {
        return;
    }
    const glm::vec3 position = player->GetTransform().Position();
    // Assigning replaces any earlier "player" entry as a whole.
    summary["player"] = {{"position", {position.x, position.y, position.z}},
                         {"active", player->GetGameObject().ActiveInHierarchy()}};
}

/*
 * Runs NextState before CharacterUpdated, so per-frame work follows any state switch.
 */
#include "game/player/characters/AICharacterController.h"

void AICharacterController::OnUpdate()
{
    NextState();
    CharacterUpdated();
}

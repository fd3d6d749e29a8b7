/*
 * Stores the character before calling StateCreated, so derived states can use it there.
 */
#include "game/player/characters/AICharacterBaseState.h"

#include "engine/scene/GameObject.h"
#include "game/player/characters/AICharacterController.h"

void AICharacterBaseState::OnCreate()
{
    character = GetGameObject().GetComponent<AICharacterController>();
    StateCreated();
}

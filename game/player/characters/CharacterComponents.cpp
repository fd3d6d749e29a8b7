/*
 * Hands each concrete component type used by characters to the registry in one pass, so that the
 * registry knows them by type before anything asks it for one.
 */
#include "game/player/characters/CharacterComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/player/characters/AICharacterController.h"
#include "game/player/characters/AICharacterIdleState.h"
#include "game/player/characters/AICharacterMotor.h"
#include "game/player/characters/ArcadeIdleCharacterMotor.h"
#include "game/player/characters/ArcadeIdlePlayerMotor.h"
#include "game/player/characters/CharacterAnimationController.h"
#include "game/player/characters/CharacterMoveWithPlatform.h"
#include "game/player/characters/CharacterMovement.h"
#include "game/player/characters/RagdollController.h"
#include "game/player/characters/TouchJoystick.h"

void RegisterCharacterComponents(eng::data::ComponentRegistry& registry)
{
    // The shared base CharacterMotor is not listed: its constructor is protected, so it cannot be
    // created by itself. A new character component needs its own line here and its header above.
    registry.Register<AICharacterController>();
    registry.Register<AICharacterIdleState>();
    registry.Register<CharacterAnimationController>();
    registry.Register<RagdollController>();
    registry.Register<AICharacterMotor>();
    registry.Register<ArcadeIdleCharacterMotor>();
    registry.Register<ArcadeIdlePlayerMotor>();
    registry.Register<CharacterMovement>();
    registry.Register<CharacterMoveWithPlatform>();
    registry.Register<TouchJoystick>();
}

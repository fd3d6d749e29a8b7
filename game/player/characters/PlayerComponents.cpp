#include "game/player/characters/PlayerComponents.h"

#include "game/player/characters/Character.h"
#include "game/player/characters/MultiCharacterPlayerController.h"
#include "game/player/characters/PlayerController.h"

void RegisterPlayerComponents(eng::data::ComponentRegistry& registry)
{
    registry.Register<PlayerController>();
    registry.Register<MultiCharacterPlayerController>();
    registry.Register<Character>();
}

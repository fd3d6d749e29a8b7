#include "game/GameContent.h"

#include "game/GameApp.h"

void RegisterGameContent(GameApp& /*app*/) {}

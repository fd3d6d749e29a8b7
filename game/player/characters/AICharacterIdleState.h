#pragma once

#include "game/player/characters/AICharacterBaseState.h"

/// A character that does nothing of its own.
class AICharacterIdleState : public AICharacterBaseState {};

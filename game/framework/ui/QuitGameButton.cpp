/*
 * Logs the exit and asks the engine to quit when executed.
 */
#include "game/framework/ui/QuitGameButton.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

void QuitGameButton::Execute()
{
    eng::log::Info("[QuitGameButton] Leaving the game");
    GetEngine().RequestQuit();
}

/*
 * Runs the SDK setup from OnStart, which needs a current ZuntState by then.
 */
#include "game/services/publisher/SDKFenwyInit.h"

#include "game/services/publisher/ZuntCore.h"

void SDKFenwyInit::OnStart()
{
    Ondrava::ZuntPlugins::ZuntCore::Setup();
}

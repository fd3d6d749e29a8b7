/*
 * Adds the game-flow component types to the registry it is given. Registration goes by C++ type
 * alone, so each type's header has to be included here in full, not just forward-declared.
 */
#include "game/framework/stage/StageComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/framework/stage/CameraFade.h"
#include "game/framework/stage/GameManager.h"
#include "game/framework/stage/LevelLoader.h"
#include "game/framework/stage/StageBaseController.h"
#include "game/framework/stage/StageManager.h"

void RegisterStageComponents(eng::data::ComponentRegistry& registry)
{
    registry.Register<LevelLoader>();
    registry.Register<StageManager>();
    registry.Register<StageBaseController>();
    registry.Register<CameraFade>();
    registry.Register<GameManager>();
}

#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/GameObject.h"
#include "game/framework/stage/StageBaseController.h"

#include <vector>

class AICharacterController;

/// The root of the park stage: places the player at the park's spawn point when the stage has loaded, and holds
/// the way out of the park that leaving customers walk.
class ParkStageController : public StageBaseController {
public:
    eng::Ref<eng::GameObject> playerSpawnPosition;
    /// The way out, walked from the last entry back to the first.
    std::vector<eng::Ref<eng::GameObject>> customersPath;

    template <class V>
    void Describe(V& v)
    {
        v("playerSpawnPosition", playerSpawnPosition);
        v("customersPath", customersPath);
    }

    /// When the stage manager has made the park: moves the player to the spawn point and switches it on.
    void StageLoaded() override;

private:
    AICharacterController* Player() const;
};

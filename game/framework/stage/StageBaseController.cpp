/*
 * Turns the stage manager's three events into a stage state. Each handler stores the state first
 * and then calls the matching virtual operation, so an override already reads the new state. The
 * connections last from enable to disable; a disabled root hears nothing and keeps its last state.
 */
#include "game/framework/stage/StageBaseController.h"

#include "game/framework/stage/StageManager.h"

void StageBaseController::SetStageState(StageState state)
{
    if (state == stageState_) {
        return;
    }
    stageState_ = state;
    onStateChanged_.Emit(*this);
}

void StageBaseController::OnEnable()
{
    StageManager* manager = StageManager::Instance();
    // Without a manager at this moment nothing is connected, and the next try is the next enable.
    if (manager == nullptr) {
        return;
    }
    loaded_ = manager->OnStageLoaded().Connect([this](StageManager&) {
        SetStageState(StageState::Loaded);
        StageLoaded();
    });
    started_ = manager->OnStageStarted().Connect([this](StageManager&) {
        SetStageState(StageState::Started);
        StageStarted();
    });
    unloaded_ = manager->OnStageUnloaded().Connect([this](StageManager&) {
        SetStageState(StageState::None);
        StageUnloaded();
    });
}

void StageBaseController::OnDisable()
{
    // With the stage manager gone there is nothing left to leave; the connections are harmless either way.
    loaded_.Reset();
    started_.Reset();
    unloaded_.Reset();
}

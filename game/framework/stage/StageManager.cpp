/*
 * Takes stages through load, play and unload. Every load runs LoadRoutine, which fades out and
 * unloads the old stage, makes the new one from its template, raises the loaded event, fades in
 * and raises the started event. Two indices steer it: the stage number reached, which may run past
 * the list, and the played position, which picks the list entry. A saved position affects the
 * first load only if it is handed out before that routine reads it.
 */
#include "game/framework/stage/StageManager.h"

#include "engine/core/Expects.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/services/analytics/AnalyticsManager.h"

#include <algorithm>

void StageManager::OnCreate()
{
    EntitySaveSystem::SaveManager::AddListener(*this);
    RemoveEditorStage();
}

void StageManager::RemoveEditorStage()
{
    eng::GameObject* container = stageContainer.Get();
    if (container == nullptr || container->GetTransform().ChildCount() == 0) {
        return;
    }
    eng::Transform* stage = container->GetTransform().Child(0);
    // The first child may be a wrapper tagged EditorOnly; the stage is then the wrapper's first
    // child, and an empty wrapper is left alone.
    if (stage->GetGameObject().CompareTag("EditorOnly")) {
        if (stage->ChildCount() == 0) {
            return;
        }
        stage = stage->Child(0);
    }
    // A stage placed in the scene while it was being laid out is never played.
    stage->GetGameObject().SetActive(false);
    GetEngine().Destroy(stage->GetGameObject());
}

void StageManager::OnStart()
{
    // LoadRoutine fades out only when there is a stage to leave, so the first load gets its black
    // screen from here.
    if (transition != nullptr) {
        StartRoutine(transition->TransitionOut(/*instant=*/true));
    }
    StartRoutine(LoadRoutine());
}

void StageManager::LoadStage(int stageIndex)
{
    currentStageIndex_ = stageIndex;
    playedStageIndex_ = stageIndex;
    const int count = static_cast<int>(stages.size());
    if (loopStages && count > 0) {
        // C++ remainders keep the sign of the dividend, hence the added count and second
        // remainder. With 5 stages, 7 gives 2, and -1 gives -1 + 5 = 4. Without looping the index
        // stays as passed, and LoadRoutine rejects it if it is outside the list.
        playedStageIndex_ = ((stageIndex % count) + count) % count;  // a negative index wraps from the end
    }
    // Marked after both indices are set, since they are what SaveState writes. LoadCurrentStage
    // changes neither and so does not mark the save.
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
    StartRoutine(LoadRoutine());
}

void StageManager::LoadCurrentStage()
{
    StartRoutine(LoadRoutine());
}

void StageManager::UnloadCurrentStage()
{
    eng::GameObject* stage = currentStage_.Get();
    if (stage == nullptr) {
        return;
    }
    // Raised while the stage still exists and CurrentStage() still returns it, so listeners can
    // reach its objects one last time.
    onStageUnloaded_.Emit(*this);
    GetEngine().Destroy(*stage);
    currentStage_.Reset();
}

const StageData& StageManager::GetStageData(int stageIndex) const
{
    eng::Expects(stageIndex >= 0 && stageIndex < static_cast<int>(stages.size()),
                 "StageManager::GetStageData: stage index outside the stage list");
    return stages[static_cast<std::size_t>(stageIndex)];
}

eng::Routine StageManager::LoadRoutine()
{
    loading_ = true;
    const std::shared_ptr<StageTransition> current = transition;  // kept for the whole load
    if (currentStage_) {
        if (current != nullptr) {
            co_await current->TransitionOut(/*instant=*/false);
        }
        UnloadCurrentStage();
    }
    const int count = static_cast<int>(stages.size());
    // An empty list also ends here, because position 0 is already >= a count of 0. By now the old
    // stage is unloaded, so no stage remains.
    if (playedStageIndex_ < 0 || playedStageIndex_ >= count) {
        eng::log::Error("[StageManager] No stage to play at position {} of {} stages: nothing is loaded",
                        playedStageIndex_, count);
        co_await ClearScreen(current);
        co_return;
    }
    const StageData& data = stages[static_cast<std::size_t>(playedStageIndex_)];
    auto* loader = GetEngine().FindService<eng::data::SceneLoader>();
    eng::GameObject* container = stageContainer.Get();
    if (container == nullptr) {
        eng::log::Warn("[StageManager] No stage container: the stage is made at the scene root");
    }
    // A missing loader service and a template that cannot be made both give null and share the
    // failure path below.
    eng::GameObject* stage = loader != nullptr
                                 ? loader->Instantiate(GetEngine(), data.stageTemplate,
                                                       container != nullptr ? &container->GetTransform() : nullptr)
                                 : nullptr;
    if (stage == nullptr) {
        eng::log::Error("[StageManager] Stage template \"{}\" cannot be made: nothing is loaded", data.stageTemplate);
        co_await ClearScreen(current);
        co_return;
    }
    // Stored before the event so that listeners can use CurrentStage().
    currentStage_ = stage;
    onStageLoaded_.Emit(*this);
    if (current != nullptr) {
        co_await current->TransitionIn(/*instant=*/false);
    }
    // Cleared before the started event: its listeners see Loading() as false, while those of the
    // loaded event still see true.
    loading_ = false;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->LoadingTimeCustomEvent(static_cast<float>(GetEngine().GetTime().RealTime()));
    }
    onStageStarted_.Emit(*this);
}

// The pointer is taken by value so that the coroutine frame owns a share of the transition while
// it is suspended.
eng::Routine StageManager::ClearScreen(std::shared_ptr<StageTransition> current)
{
    if (current != nullptr) {
        co_await current->TransitionIn(/*instant=*/true);
    }
}

int StageManager::ClampedIndex(int index, const char* key) const
{
    // An empty list would make this -1 and give std::clamp an upper bound below the lower one,
    // which is undefined; 0 keeps the call valid. With 5 stages, 9 becomes 4 and -3 becomes 0;
    // with none, every index becomes 0.
    const int last = std::max(0, static_cast<int>(stages.size()) - 1);
    const int clamped = std::clamp(index, 0, last);
    if (clamped != index) {
        eng::log::Warn("[StageManager] Saved \"{}\" {} is outside the {} stages: {} is used", key, index, stages.size(),
                       clamped);
    }
    return clamped;
}

void StageManager::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    saveData.SetValue(kCurrentStageIndexKey, currentStageIndex_);
    saveData.SetValue(kPlayedStageIndexKey, playedStageIndex_);
}

void StageManager::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    if (currentStageIndex_ >= 0) {
        return;  // only the first hand-out: later ones (the stage-loaded refresh) must not move the stage
    }
    // The save is outside input: an edited or damaged index must not index outside the list or leave the screen
    // black, so both are brought back into range.
    const int reached = saveData.GetValue<int>(kCurrentStageIndexKey, 0);
    // Only a negative number is corrected, because the number reached is not wrapped: 12 is valid
    // with 5 stages. The result is never negative, which also closes the first-hand-out check
    // above.
    currentStageIndex_ = reached < 0 ? ClampedIndex(reached, kCurrentStageIndexKey) : reached;
    // This one indexes the list directly, so it is clamped at both ends.
    playedStageIndex_ = ClampedIndex(saveData.GetValue<int>(kPlayedStageIndexKey, 0), kPlayedStageIndexKey);
}

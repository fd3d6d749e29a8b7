#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/time/Routine.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/framework/stage/StageData.h"
#include "game/framework/stage/StageTransition.h"
#include "game/framework/util/SceneSingleton.h"

#include <memory>
#include <vector>

namespace eng {
class GameObject;
}

/// Makes the played stage from its template under the stage container when the game starts, and raises the stage
/// events around it: OnStageLoaded once the stage objects exist (the game manager saves and hands out every bag, the
/// park registries collect their objects), OnStageStarted after the fade-in, OnStageUnloaded before a stage goes.
/// Saved: the stage number reached and the position played in the list.
class StageManager final : public SceneSingleton<StageManager>, public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kCurrentStageIndexKey = "current_stage_index";
    static constexpr const char* kPlayedStageIndexKey = "played_stage_index";

    eng::Ref<eng::GameObject> stageContainer;
    std::vector<StageData> stages;
    bool loopStages = true;  ///< the played stage wraps around the list
    std::shared_ptr<StageTransition> transition;

    template <class V>
    void Describe(V& v)
    {
        v("stageContainer", stageContainer);
        v("stages", stages);
        v("loopStages", loopStages);
        v("transition", transition);
    }

    /// The stage number reached (not wrapped); -1 until the first hand-out of the bag.
    int CurrentStageIndex() const { return currentStageIndex_; }
    int PlayedStageIndex() const { return playedStageIndex_; }
    void SetPlayedStageIndex(int index) { playedStageIndex_ = index; }
    /// A load runs (and stays set when there was nothing to load).
    bool Loading() const { return loading_; }
    /// The instantiated stage, or nullptr.
    eng::GameObject* CurrentStage() const { return currentStage_.Get(); }

    /// Plays stage `stageIndex`: wrapped into the list when loopStages is set; marks the save dirty.
    void LoadStage(int stageIndex);
    /// Loads the stage at the played position again.
    void LoadStage() { LoadCurrentStage(); }
    void LoadCurrentStage();
    void LoadNextStage() { LoadStage(currentStageIndex_ + 1); }
    /// Raises OnStageUnloaded and destroys the stage, when there is one.
    void UnloadCurrentStage();

    /// Programming errors (eng::ProgrammingError) for an index outside the list.
    const StageData& GetStageData(int stageIndex) const;
    const StageData& GetCurrentStageData() const { return GetStageData(playedStageIndex_); }

    eng::Sink<void(StageManager&)> OnStageUnloaded() { return onStageUnloaded_; }
    eng::Sink<void(StageManager&)> OnStageLoaded() { return onStageLoaded_; }
    eng::Sink<void(StageManager&)> OnStageStarted() { return onStageStarted_; }

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    /// Only the first hand-out reads; a saved index outside the stage list is clamped into it, with a warning.
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    eng::Routine LoadRoutine();
    /// The screen stays black after an instant fade-out when nothing can be shown: clear it, so the player sees
    /// the empty scene (and the logged reason) rather than a black screen.
    eng::Routine ClearScreen(std::shared_ptr<StageTransition> current);
    void RemoveEditorStage();
    int ClampedIndex(int index, const char* key) const;

    int currentStageIndex_ = -1;
    int playedStageIndex_ = 0;
    bool loading_ = false;
    eng::Ref<eng::GameObject> currentStage_;
    eng::Signal<void(StageManager&)> onStageUnloaded_;
    eng::Signal<void(StageManager&)> onStageLoaded_;
    eng::Signal<void(StageManager&)> onStageStarted_;
};

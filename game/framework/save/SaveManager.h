#pragma once

#include "engine/core/Object.h"
#include "game/framework/save/BaseSaveManager.h"
#include "game/framework/save/SaveData.h"

#include <vector>

namespace EntitySaveSystem {

class SavedEntity;

/// The game's save manager. Saved components reach it only through the static operations below, which look up
/// the component's entity (the nearest SavedEntity on its object or up its parents) each time.
class SaveManager final : public Base::BaseSaveManager<SaveData> {
public:
    /// The instance set at creation; else the first found in the scene.
    static SaveManager* Instance();

    /// Joins the component's entity as a listener. A component that is not a listener or has no entity is not saved.
    static void AddListener(eng::Component& component);
    /// Marks the component's entity and the save dirty; with saveNow, saves at once.
    static void SetDirty(eng::Component& component, bool saveNow);
    /// Saves, then hands every entity (the new stage's too) its bag again.
    static void Refresh(eng::Component& component);
    /// Replaces the graph by an empty one (nothing in the game calls it).
    static void ResetData(eng::Component& component, bool saveNow);
    static bool TryGetSavedEntity(eng::Component& component, SavedEntity*& savedEntity);
    /// For components of objects made at run time: joins, then hands the entity its bag at once.
    void AddEntityRuntime(eng::Component& component);

    const std::vector<eng::Ref<SavedEntity>>& Entities() const { return entities; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnInit() override;
    void OnFixData(EntitySaveSystem::SaveData& data) override;
    void OnLoadData(EntitySaveSystem::SaveData& data) override;
    void OnSaveData(EntitySaveSystem::SaveData& data) override;
    void OnResetData(EntitySaveSystem::SaveData& data) override;
    void OnEntityAdded(EntitySaveSystem::SaveData& data, SavedEntity& entity) override;

private:
    static SavedEntity* EntityOf(eng::Component& component);
    void HandOut(EntitySaveSystem::SaveData& data, SavedEntity& entity);

    std::vector<eng::Ref<SavedEntity>> entities;
};

}  // namespace EntitySaveSystem

/*
 * Ties saved components to their SavedEntity and moves bags between the entities and the save
 * graph. The static operations find a component's entity through EntityOf and pass the work on to
 * that entity and its manager. The hooks work on the graph: OnInit collects the scene's entities,
 * OnFixData adds missing bags, OnLoadData hands bags out and OnSaveData lets changed entities
 * write. An entity is written only while it is dirty and holds a bag.
 */
#include "game/framework/save/SaveManager.h"

#include "game/framework/save/ISavedEntityListener.h"
#include "game/framework/save/SavedEntity.h"

namespace EntitySaveSystem {
namespace {
eng::Ref<SaveManager> g_instance;
}

SaveManager* SaveManager::Instance()
{
    if (SaveManager* instance = g_instance.Get()) {
        return instance;
    }
    // Reached before OnCreate has run or after the instance was reset. The object found is not
    // kept, so each such call searches the scene again.
    eng::Engine* engine = eng::Engine::Current();
    return engine != nullptr ? engine->FindObjectOfType<SaveManager>() : nullptr;
}

void SaveManager::OnCreate()
{
    taskController = &GetGameObject().GetOrAddComponent<Util::TaskController>();
    g_instance = this;
}

void SaveManager::OnDestroy()
{
    BaseSaveManager::OnDestroy();  // the destruction save
    // A manager created later may have taken the place in OnCreate already; it is left there.
    if (g_instance.Get() == this || g_instance.IsStale()) {
        g_instance.Reset();
    }
}

SavedEntity* SaveManager::EntityOf(eng::Component& component)
{
    // A component that is no listener has no entity here, even when it sits below a SavedEntity.
    // The callers rely on this check.
    if (dynamic_cast<ISavedEntityListener*>(&component) == nullptr) {
        return nullptr;
    }
    return component.GetGameObject().GetComponentInParent<SavedEntity>(/*includeInactive=*/true);
}

void SaveManager::AddListener(eng::Component& component)
{
    SavedEntity* entity = EntityOf(component);
    if (entity == nullptr) {
        return;
    }
    // The cast cannot fail: EntityOf gives an entity only for a listener.
    entity->AddListener(component, *dynamic_cast<ISavedEntityListener*>(&component));
}

void SaveManager::SetDirty(eng::Component& component, bool saveNow)
{
    SavedEntity* entity = EntityOf(component);
    if (entity == nullptr) {
        return;
    }
    // Marked before the manager is looked up, so the change is remembered even when there is no
    // manager. It must also come before the save, since OnSaveData passes over clean entities.
    entity->SetDirty(true);
    SaveManager* manager = entity->GetSaveManager();
    if (manager == nullptr) {
        return;
    }
    // The qualified name is needed because the static SetDirty of this class hides the base's.
    manager->BaseSaveManager::SetDirty();
    if (saveNow) {
        manager->SaveData();
    }
}

void SaveManager::Refresh(eng::Component& component)
{
    SavedEntity* entity = EntityOf(component);
    SaveManager* manager = entity != nullptr ? entity->GetSaveManager() : nullptr;
    if (manager == nullptr) {
        return;
    }
    // Saving first puts pending changes into the bags; handing the bags out without it would bring
    // back older values.
    manager->SaveData();
    manager->BaseSaveManager::Refresh();
}

void SaveManager::ResetData(eng::Component& component, bool saveNow)
{
    SavedEntity* entity = EntityOf(component);
    SaveManager* manager = entity != nullptr ? entity->GetSaveManager() : nullptr;
    if (manager == nullptr) {
        return;
    }
    entity->SetDirty(true);
    manager->BaseSaveManager::ResetData();
    if (saveNow) {
        manager->SaveData();
    }
}

bool SaveManager::TryGetSavedEntity(eng::Component& component, SavedEntity*& savedEntity)
{
    // `savedEntity` is left untouched for a component that is no listener, but set to null for a
    // listener without an entity.
    if (dynamic_cast<ISavedEntityListener*>(&component) == nullptr) {
        return false;
    }
    savedEntity = EntityOf(component);
    return savedEntity != nullptr;
}

void SaveManager::AddEntityRuntime(eng::Component& component)
{
    // Joins first, so that the component is already a listener when the entity receives its bag.
    AddListener(component);
    if (SavedEntity* entity = EntityOf(component)) {
        OnEntityAdded(savedData, *entity);
    }
}

void SaveManager::OnInit()
{
    entities.clear();
    for (SavedEntity* entity : GetEngine().FindObjectsOfType<SavedEntity>(/*includeInactive=*/true)) {
        entities.emplace_back(entity);
    }
}

// The type is written with its namespace because inside this class plain SaveData names the base's
// save method.
void SaveManager::OnFixData(EntitySaveSystem::SaveData& data)
{
    for (const auto& ref : entities) {
        SavedEntity* entity = ref.Get();
        // Existing bags are left alone. OnLoadData and OnSaveData skip an id without an entry, so
        // an entity left out here would be neither loaded nor saved.
        if (entity != nullptr && !entity->Ignore() && !data.entities.contains(entity->Id())) {
            data.entities[entity->Id()] = std::make_shared<SavedEntityData>();
        }
    }
}

void SaveManager::HandOut(EntitySaveSystem::SaveData& data, SavedEntity& entity)
{
    // An entity that changed before it ever held a bag (a first run's starting balances) has written nothing
    // yet: it stays dirty through its first hand-out, so that the next save writes it.
    const bool unwrittenChange = entity.IsDirty() && !entity.HoldsBag();
    // A dirty entity that already holds a bag becomes clean here; only one that is dirty and
    // without a bag keeps its mark.
    entity.SetDirty(unwrittenChange);
    if (unwrittenChange) {
        isDirty = true;
    }
    // OnLoadData has checked that the id exists, so the lookup does not insert a null bag.
    entity.SetSaveState(data.entities[entity.Id()]);
}

void SaveManager::OnLoadData(EntitySaveSystem::SaveData& data)
{
    for (const auto& ref : entities) {
        SavedEntity* entity = ref.Get();
        if (entity != nullptr && !entity->Ignore() && data.entities.contains(entity->Id())) {
            HandOut(data, *entity);
        }
    }
}

void SaveManager::OnSaveData(EntitySaveSystem::SaveData& data)
{
    for (const auto& ref : entities) {
        SavedEntity* entity = ref.Get();
        if (entity == nullptr || entity->Ignore() || !entity->IsDirty() || !data.entities.contains(entity->Id())) {
            continue;
        }
        if (!entity->HoldsBag()) {
            continue;  // nothing of it can be written yet; it stays dirty until its bag is handed out
        }
        // Cleared before writing, so a change marked while the state is being written survives for
        // the next save.
        entity->SetDirty(false);
        entity->GetSaveState();
    }
}

void SaveManager::OnResetData(EntitySaveSystem::SaveData& data) { data = EntitySaveSystem::SaveData{}; }

void SaveManager::OnEntityAdded(EntitySaveSystem::SaveData& data, SavedEntity& entity)
{
    if (entity.Ignore()) {
        return;
    }
    entities.emplace_back(&entity);
    // A bag stored earlier under this id is used again, so an entity made anew at run time gets
    // its former values back.
    if (!data.entities.contains(entity.Id())) {
        data.entities[entity.Id()] = std::make_shared<SavedEntityData>();
    }
    entity.SetDirty(false);
    entity.SetSaveState(data.entities[entity.Id()]);
}

}  // namespace EntitySaveSystem

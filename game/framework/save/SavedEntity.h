#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "game/framework/save/SavedEntityData.h"

#include <memory>
#include <string>

namespace EntitySaveSystem {

class ISavedEntityListener;
class SaveManager;

/// One saved entity: owns one bag of the save graph under a unique id, once the save manager has handed it out.
/// The listener components on its object or below it write into and read from that bag.
class SavedEntity : public eng::Component {
public:
    template <class V>
    void Describe(V& v)
    {
        v("id", id);
        v("ignore", ignore);
    }

    const std::string& Id() const { return id; }
    void SetId(std::string value) { id = std::move(value); }
    bool Ignore() const { return ignore; }
    bool IsDirty() const { return isDirty; }
    void SetDirty(bool dirty) { isDirty = dirty; }
    /// True once a bag has been handed out to this entity.
    bool HoldsBag() const { return savedData != nullptr; }
    const std::shared_ptr<SavedEntityData>& Bag() const { return savedData; }

    /// Subscribes the listener to the save and load events, then raises the load event at once: when the entity
    /// already holds a bag, every listener added so far reads it again, in the order they were added.
    void AddListener(eng::Component& component, ISavedEntityListener& listener);
    /// Keeps the bag and raises the load event.
    void SetSaveState(std::shared_ptr<SavedEntityData> bag);
    /// Raises the save event: the listeners write into this entity's own bag.
    void GetSaveState();
    /// A new GUID text as id (an authoring aid).
    void RegenerateId();

    /// The manager that serves this entity: the instance, taken on first use.
    SaveManager* GetSaveManager();

    std::string id;
    bool ignore = false;

private:
    eng::Signal<void()> onSaveState_;
    eng::Signal<void()> onLoadSaveState_;
    std::shared_ptr<SavedEntityData> savedData;
    bool isDirty = false;
    eng::Ref<SaveManager> saveManager_;
};

}  // namespace EntitySaveSystem

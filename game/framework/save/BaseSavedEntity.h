#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/framework/save/SavedEntityData.h"

#include <fmt/format.h>

#include <memory>
#include <random>
#include <string>

namespace EntitySaveSystem::Base {

template <class TSavedData>
class BaseSaveManager;

/// One saved entity of a save graph of type TSavedData: owns one bag of the graph under a unique id, once the
/// save manager has handed it out. The listener components on its object or below it write into and read from
/// that bag, never into one they were not handed.
template <class TSavedData>
class BaseSavedEntity : public eng::Component {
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
    void AddListener(eng::Component& component, ISavedEntityListener& listener)
    {
        // Those listening already write what they hold now before everyone reads the bag again: the bag holds
        // what was last saved, and reading it back would take back whatever changed since (a purchase made in
        // this very frame, whose objects' components join now).
        if (savedData != nullptr) {
            onSaveState.Emit();
        }
        // The listener may be destroyed before its entity (a child object); the handle makes that harmless.
        eng::Ref<eng::Component> alive(&component);
        ISavedEntityListener* target = &listener;
        onSaveState.Connect([this, alive, target] {
            if (alive && savedData != nullptr) {
                target->SaveState(*savedData);
            }
        });
        onLoadSaveState.Connect([this, alive, target] {
            if (alive && savedData != nullptr) {
                target->LoadSavedState(*savedData);
            }
        });
        onLoadSaveState.Emit();
    }
    /// Keeps the bag and raises the load event.
    void SetSaveState(std::shared_ptr<SavedEntityData> bag)
    {
        savedData = std::move(bag);
        onLoadSaveState.Emit();
    }
    /// Raises the save event: the listeners write into this entity's own bag.
    void GetSaveState() { onSaveState.Emit(); }
    /// A new GUID in its 36-character text form as id (an authoring aid; nothing in the game calls it).
    void RegenerateId()
    {
        std::random_device device;
        std::mt19937_64 generator(device());
        const std::uint64_t a = generator();
        const std::uint64_t b = generator();
        id = fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", static_cast<std::uint32_t>(a >> 32),
                         static_cast<std::uint16_t>(a >> 16), static_cast<std::uint16_t>(a) & 0x0fff,
                         (static_cast<std::uint16_t>(b >> 48) & 0x3fff) | 0x8000, b & 0xffffffffffffULL);
    }

    /// The manager that serves this entity.
    virtual BaseSaveManager<TSavedData>* GetSaveManager() = 0;

    std::string id;
    bool ignore = false;

protected:
    eng::Signal<void()> onSaveState;
    eng::Signal<void()> onLoadSaveState;
    std::shared_ptr<SavedEntityData> savedData;  ///< the graph's bag; none until handed out
    bool isDirty = false;
};

}  // namespace EntitySaveSystem::Base

#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/JsonParse.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/ReadContext.h"
#include "game/framework/save/BaseSaveManager.h"
#include "game/framework/save/SaveData.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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

    /// Trims the list to `length`, or pads it with default-made elements (a negative length empties it).
    template <class T>
    static void FixLength(std::vector<T>& list, int length)
    {
        list.resize(length > 0 ? static_cast<std::size_t>(length) : 0u);
    }
    /// The value as JSON text (a described value becomes an object of its fields); "{}" for none.
    template <class T>
    static std::string Serialize(const T* o)
    {
        return o != nullptr ? eng::data::WriteJson(*o).dump() : std::string("{}");
    }
    template <class T>
        requires(!std::is_pointer_v<T>)
    static std::string Serialize(const T& o)
    {
        return Serialize(&o);
    }
    /// The value read from JSON text; none for an empty text, and none, with an error naming the reason, for text
    /// that is not JSON or does not fit the type.
    template <class T>
    static std::optional<T> Deserialize(std::string_view o)
    {
        if (o.empty()) {
            return std::nullopt;
        }
        eng::data::JsonResult parsed = eng::data::ParseJson(o);
        if (!parsed) {
            eng::log::Error("[SaveManager] Cannot read the text as JSON: {}", parsed.error);
            return std::nullopt;
        }
        T value{};
        eng::data::Diagnostics diagnostics;
        eng::data::ReadContext context("serialized text", {}, diagnostics);
        const bool read = eng::data::ReadJson(*parsed.value, value, context);
        if (!read || diagnostics.HasErrors()) {
            diagnostics.Log();
            return std::nullopt;
        }
        return value;
    }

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

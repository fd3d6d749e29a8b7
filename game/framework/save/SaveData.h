#pragma once

#include "engine/store/SaveValue.h"
#include "game/framework/save/SavedEntityData.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace EntitySaveSystem {

/// The save graph: every saved entity's bag by entity id. The save manager owns it. Bags are shared: an entity
/// keeps the bag it was handed even when the graph is replaced, and entities with one id share one bag. Nothing
/// removes an entry, so the bag of an entity that is gone is written again with every save.
class SaveData {
public:
    /// The graph as the save store keeps it: {"entities": {id: {"data": {key: value}}}}.
    eng::SaveValue ToSaveValue() const;
    /// The graph read back; entries that are no bag or no bag value are logged and left out (their readers then
    /// take their defaults), so a stored graph of the wrong shape gives what could be read, never a failure.
    static SaveData FromSaveValue(eng::SaveValue value);
    /// The graph as the save manager loads it: nullopt, with the reason, when the value is no save graph (not an
    /// object, no "entities" object, an entity that is no object), so that the file counts as damaged. An entity
    /// whose bag is no object, and values that are no bag value, are left out with a warning each and listed in
    /// `problems` (their readers take their defaults). May move from the value.
    static std::optional<SaveData> Read(eng::SaveValue& value, std::vector<std::string>& problems,
                                        std::string& reason);

    /// Appends the JSON text of ToSaveValue() (the same bytes) straight from the bags, without the tree in
    /// between, and gives its depth; for eng::SaveStore::Save with an encoder.
    int Encode(std::string& out) const;

    std::map<std::string, std::shared_ptr<SavedEntityData>, std::less<>> entities;
};

}  // namespace EntitySaveSystem

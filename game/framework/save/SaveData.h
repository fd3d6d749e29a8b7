#pragma once

#include "engine/store/SaveValue.h"
#include "game/framework/save/SavedEntityData.h"

#include <map>
#include <memory>
#include <string>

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

    /// Appends the JSON text of ToSaveValue() (the same bytes) straight from the bags, without the tree in
    /// between, and gives its depth; for eng::SaveStore::Save with an encoder.
    int Encode(std::string& out) const;

    std::map<std::string, std::shared_ptr<SavedEntityData>, std::less<>> entities;
};

}  // namespace EntitySaveSystem

// Feeds bytes to the save loader: as a whole save file when they start with '{', otherwise as the data inside a
// well-formed file, so that the JSON reader and the graph conversion are reached, not only the header check.
#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/SaveStore.h"
#include "engine/store/SaveValueJson.h"
#include "game/framework/save/SaveData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    eng::log::ScopedSink quiet(std::make_shared<eng::log::MemorySink>());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = "/fuzz/save.json";
    auto fs = std::make_shared<eng::MemoryFileSystem>();
    fs->Put(file,
            !bytes.empty() && bytes[0] == '{' ? bytes : eng::AtomicFile::Encode(eng::SaveStore::kFormat, 1, bytes));

    // As the save manager reads it: a payload that is no graph is refused, and the next file (none here) tried.
    {
        auto copy = std::make_shared<eng::MemoryFileSystem>();
        copy->Put(file, *fs->Get(file));
        eng::SaveStore manager(file, copy);
        std::optional<EntitySaveSystem::SaveData> read;
        const eng::AtomicFile::LoadStatus status =
            manager.Read("save_data", [&read](eng::SaveValue* value, std::string& reason) {
                std::vector<std::string> problems;
                if (value != nullptr) {
                    read = EntitySaveSystem::SaveData::Read(*value, problems, reason);
                }
                return !read ? eng::SaveStore::Reading::Unusable
                             : problems.empty() ? eng::SaveStore::Reading::Whole : eng::SaveStore::Reading::Partly;
            });
        if ((status == eng::AtomicFile::LoadStatus::Loaded) != read.has_value()) {
            __builtin_trap();
        }
        // A graph that was read can always be written back (a file read in part was copied aside first).
        if (read && !manager.Save("save_data", [&read](std::string& out) { return read->Encode(out); })) {
            __builtin_trap();
        }
    }

    eng::SaveStore store(file, fs);
    std::optional<eng::SaveValue> stored = store.Load("save_data");
    EntitySaveSystem::SaveData graph =
        stored ? EntitySaveSystem::SaveData::FromSaveValue(*stored) : EntitySaveSystem::SaveData();
    for (const auto& [id, bag] : graph.entities) {
        for (const auto& [key, value] : bag->data) {
            (void)bag->GetValue(key, 0);
            (void)bag->GetValue(key, 0.0f);
            (void)bag->GetValue(key, 0.0);
            (void)bag->GetValue(key, false);
            (void)bag->GetValue(key, "");
            (void)bag->GetSerializedValue(key, std::map<std::string, bool>{});
        }
    }
    // The save manager writes straight from the bags: the very bytes and depth of the tree's writer.
    std::string encoded;
    std::string written;
    if (graph.Encode(encoded) != eng::SaveValueJson::Write(graph.ToSaveValue(), written) || encoded != written) {
        __builtin_trap();
    }
    // Whatever was read must write and read back the same.
    if (store.Save("save_data", [&graph](std::string& out) { return graph.Encode(out); })) {
        std::optional<eng::SaveValue> again = eng::SaveStore(file, fs).Load("save_data");
        if (!again || EntitySaveSystem::SaveData::FromSaveValue(*again).entities.size() != graph.entities.size()) {
            __builtin_trap();
        }
    }
    return 0;
}

#pragma once

#include "engine/store/AtomicFile.h"
#include "engine/store/SaveValue.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Objects stored under text keys in one file (the game keeps its whole save graph under one key). Every value
/// keeps its kind and exact bits, NaN and infinities included (see SaveValueJson). Writes are crash-safe and
/// damaged files are kept aside (see AtomicFile); a file that exists but cannot be read is never written over.
class SaveStore {
public:
    static constexpr std::string_view kFormat = "quorvale-save";
    /// The deepest file accepted, in levels of brackets; a deeper one is refused at its first bracket too deep.
    static constexpr int kMaxDepth = 64;
    /// A larger file is refused unread.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

    /// `fileSystem` defaults to the disk.
    explicit SaveStore(std::filesystem::path file, std::shared_ptr<FileSystem> fileSystem = nullptr);

    /// Whether a save exists (the file, or a backup or temporary file a crash left in its place).
    bool Exists();
    /// Reads the file again and gives the object under the key; nullopt when there is none, or when no valid file
    /// could be read (the reasons are logged, and the damaged files have been kept aside). Members that are no
    /// save value are logged and left out.
    std::optional<SaveValue> Load(std::string_view key);
    /// Stores the value under the key, keeping the file's other keys. False, with an error logged, when the file
    /// could not be written; the last save written whole still loads then, and the caller should try again later.
    bool Save(std::string_view key, const SaveValue& value);

    /// Appends a value's JSON text as SaveValueJson::Write does (its writers keep every kind and bit) and gives its
    /// depth as Write does.
    using Encoder = std::function<int(std::string& out)>;
    /// As Save, for a caller that writes its value's text straight from its own structures (the save graph of a
    /// large park) rather than building a tree of save values first. The buffer handed to `encode` is empty and
    /// has room for the text this key had before.
    bool Save(std::string_view key, const Encoder& encode);

    const std::filesystem::path& Path() const { return file_.Path(); }

private:
    /// Reads the file; the value under `key` goes to loaded_.
    void ReadFile(std::string_view key);

    AtomicFile file_;
    /// Every key of the file with its value's JSON text, as last read or written: a load decodes only its key.
    std::map<std::string, std::string, std::less<>> root_;
    std::optional<SaveValue> loaded_;
    bool read_ = false;
};

}  // namespace eng

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// The few file operations the stores make, behind an interface so that tests can fail any one of them.
/// Every operation that can fail returns false (or nullopt) and says why in `error`.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool Exists(const std::filesystem::path& path) = 0;
    /// The whole file; nullopt when it cannot be read or holds more than maxBytes.
    virtual std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes,
                                            std::string& error) = 0;
    /// Creates or truncates the file, writes every byte, flushes it to the disk (fsync) and closes it.
    virtual bool WriteSynced(const std::filesystem::path& path, std::string_view bytes, std::string& error) = 0;
    /// Renames in one step, replacing `to` when it exists.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) = 0;
    virtual bool Remove(const std::filesystem::path& path, std::string& error) = 0;
    /// Makes the folder's entries (renames, new files) durable.
    virtual bool SyncDirectory(const std::filesystem::path& folder, std::string& error) = 0;
    virtual bool CreateDirectories(const std::filesystem::path& folder, std::string& error) = 0;
};

}  // namespace eng

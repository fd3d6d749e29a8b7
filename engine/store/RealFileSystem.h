#pragma once

#include "engine/store/FileSystem.h"

#include <memory>

namespace eng {

/// The disk, through POSIX calls (fsync of files and folders is what makes the stores crash-safe).
class RealFileSystem final : public FileSystem {
public:
    /// One shared instance; it holds no state.
    static std::shared_ptr<FileSystem> Instance();

    bool Exists(const std::filesystem::path& path) override;
    std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes,
                                    std::string& error) override;
    bool WriteSynced(const std::filesystem::path& path, std::string_view bytes, std::string& error) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) override;
    bool Remove(const std::filesystem::path& path, std::string& error) override;
    bool SyncDirectory(const std::filesystem::path& folder, std::string& error) override;
    bool CreateDirectories(const std::filesystem::path& folder, std::string& error) override;
};

}  // namespace eng

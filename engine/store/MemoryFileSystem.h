#pragma once

#include "engine/store/FileSystem.h"

#include <map>
#include <set>
#include <vector>

namespace eng {

/// Files in memory, for tests and fuzzing. Any one operation can be made to fail, either alone (the disk was full
/// for a moment) or together with everything after it (the power went out there), so that a test can stop a
/// write at each of its steps in turn. A failed write leaves the first half of its bytes behind, as a torn
/// write on a real disk would.
class MemoryFileSystem final : public FileSystem {
public:
    enum class FailMode {
        Once,   ///< only that operation fails
        Crash,  ///< that operation and every later one fail, until ClearFailure()
    };

    /// The nth operation from now (1 = the next one) fails. Exists() is not an operation: it cannot fail.
    void FailOperation(int nth, FailMode mode = FailMode::Once);
    void ClearFailure();
    /// Operations attempted so far, failed ones included.
    int OperationCount() const { return operations_; }

    /// Reading this file fails although it exists (a permission or media error).
    void MakeUnreadable(const std::filesystem::path& path) { unreadable_.insert(path.lexically_normal()); }

    void Put(const std::filesystem::path& path, std::string bytes);
    std::optional<std::string> Get(const std::filesystem::path& path) const;
    /// Every file's path, in order.
    std::vector<std::filesystem::path> Files() const;

    bool Exists(const std::filesystem::path& path) override;
    std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes,
                                    std::string& error) override;
    bool WriteSynced(const std::filesystem::path& path, std::string_view bytes, std::string& error) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) override;
    bool Remove(const std::filesystem::path& path, std::string& error) override;
    bool SyncDirectory(const std::filesystem::path& folder, std::string& error) override;
    bool CreateDirectories(const std::filesystem::path& folder, std::string& error) override;

private:
    /// Counts the operation; false when it is to fail.
    bool Proceed(std::string& error);

    std::map<std::filesystem::path, std::string> files_;
    std::set<std::filesystem::path> unreadable_;
    int operations_ = 0;
    int failAt_ = 0;  ///< operation number that fails; 0 for none
    FailMode failMode_ = FailMode::Once;
};

}  // namespace eng

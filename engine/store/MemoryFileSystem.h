#pragma once

#include "engine/store/FileSystem.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace eng {

/// Files in memory, for tests and fuzzing. Any one operation can be made to fail, either alone (the disk was full
/// for a moment) or together with everything after it (the program was killed there), so that a test can stop a
/// write at each of its steps in turn. A failed write leaves the first half of its bytes behind, as a torn
/// write on a real disk would.
///
/// It also models what a power cut loses: a file's bytes are on the disk once they are synced (WriteSynced), but
/// a folder's entries (a new file's name, a rename, a removal) only once the folder is synced; PowerCut() drops
/// everything that was not. Files placed by Put() count as synced. Safe to use from two threads.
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
    int OperationCount() const;

    /// The nth operation from now waits, before it does anything, until Resume(); WaitUntilPaused() returns once it
    /// waits. For tests of a writer on another thread.
    void PauseAt(int nth);
    void WaitUntilPaused();
    void Resume();

    /// The power goes out: folder entries that were not synced are undone, and the files are as last synced.
    void PowerCut();

    /// Reading this file fails although it exists (a permission or media error).
    void MakeUnreadable(const std::filesystem::path& path);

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
    /// One file's contents, which names in the folders point to.
    struct Inode {
        std::string bytes;
        std::string synced;  ///< what survives a power cut
    };
    using Entries = std::map<std::filesystem::path, std::shared_ptr<Inode>>;

    /// Counts the operation; false when it is to fail. Called with the lock held; may wait at a pause.
    bool Proceed(std::unique_lock<std::mutex>& lock, std::string& error);

    mutable std::mutex mutex_;
    std::condition_variable paused_;
    Entries entries_;  ///< the folders as the program sees them
    Entries synced_;   ///< the folders as the disk holds them
    std::set<std::filesystem::path> unreadable_;
    int operations_ = 0;
    int failAt_ = 0;  ///< operation number that fails; 0 for none
    FailMode failMode_ = FailMode::Once;
    int pauseAt_ = 0;  ///< operation number that waits; 0 for none
    bool waiting_ = false;
};

}  // namespace eng

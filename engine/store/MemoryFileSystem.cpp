/*
 * Keeps files in memory as two maps from normalised path to a shared inode: entries_ is what
 * running code sees, synced_ holds the names that outlive a power cut. WriteSynced makes bytes
 * durable but not a new name; SyncDirectory carries names over, and PowerCut falls back to
 * synced_. The operations that can fail pass through Proceed, which numbers them and applies the
 * failure or pause that was set. One mutex guards this state, and a paused operation gives it up
 * while it waits.
 */
#include "engine/store/MemoryFileSystem.h"

#include <fmt/format.h>

namespace eng {

void MemoryFileSystem::FailOperation(int nth, FailMode mode)
{
    std::lock_guard lock(mutex_);
    // Counts from now: after 5 operations, nth 1 fails the 6th. In Crash mode those after it fail
    // too, until ClearFailure.
    failAt_ = operations_ + nth;
    failMode_ = mode;
}

void MemoryFileSystem::ClearFailure()
{
    std::lock_guard lock(mutex_);
    failAt_ = 0;
}

int MemoryFileSystem::OperationCount() const
{
    std::lock_guard lock(mutex_);
    return operations_;
}

void MemoryFileSystem::PauseAt(int nth)
{
    std::lock_guard lock(mutex_);
    pauseAt_ = operations_ + nth;
}

void MemoryFileSystem::WaitUntilPaused()
{
    std::unique_lock lock(mutex_);
    // The predicate lets this return at once when the operation paused before the call.
    paused_.wait(lock, [this] { return waiting_; });
}

void MemoryFileSystem::Resume()
{
    std::lock_guard lock(mutex_);
    pauseAt_ = 0;
    paused_.notify_all();
}

void MemoryFileSystem::PowerCut()
{
    std::lock_guard lock(mutex_);
    // Files whose names were never synced vanish, and names removed or renamed since the last
    // folder sync come back.
    entries_ = synced_;
    for (auto& [path, inode] : entries_) {
        inode->bytes = inode->synced;
    }
}

void MemoryFileSystem::MakeUnreadable(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex_);
    // Exists and Get still find the file. The mark follows it through Rename and goes with Remove
    // or a successful WriteSynced.
    unreadable_.insert(path.lexically_normal());
}

void MemoryFileSystem::Put(const std::filesystem::path& path, std::string bytes)
{
    std::lock_guard lock(mutex_);
    const std::filesystem::path key = path.lexically_normal();
    auto inode = std::make_shared<Inode>(Inode{bytes, bytes});
    // Both maps share the inode, so the file survives PowerCut without a SyncDirectory.
    entries_[key] = inode;
    synced_[key] = inode;
}

std::optional<std::string> MemoryFileSystem::Get(const std::filesystem::path& path) const
{
    std::lock_guard lock(mutex_);
    auto it = entries_.find(path.lexically_normal());
    if (it == entries_.end()) {
        return std::nullopt;
    }
    return it->second->bytes;
}

std::vector<std::filesystem::path> MemoryFileSystem::Files() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::filesystem::path> paths;
    for (const auto& [path, inode] : entries_) {
        paths.push_back(path);
    }
    return paths;
}

bool MemoryFileSystem::Proceed(std::unique_lock<std::mutex>& lock, std::string& error)
{
    // Kept in a local because other threads can advance operations_ during the pause below.
    const int number = ++operations_;
    if (pauseAt_ != 0 && number == pauseAt_) {
        waiting_ = true;
        paused_.notify_all();
        // Waiting releases the mutex, so a test can inspect files or call PowerCut while this
        // operation is held.
        paused_.wait(lock, [this] { return pauseAt_ == 0; });
        waiting_ = false;
    }
    const bool fails = failAt_ != 0 && (number == failAt_ || (failMode_ == FailMode::Crash && number > failAt_));
    if (fails) {
        error = fmt::format("operation {} failed (injected)", number);
    }
    return !fails;
}

bool MemoryFileSystem::Exists(const std::filesystem::path& path)
{
    // Does not go through Proceed, so it is neither counted, paused nor failed.
    std::lock_guard lock(mutex_);
    return entries_.contains(path.lexically_normal());
}

std::optional<std::string> MemoryFileSystem::Read(const std::filesystem::path& path, std::size_t maxBytes,
                                                  std::string& error)
{
    std::unique_lock lock(mutex_);
    if (!Proceed(lock, error)) {
        return std::nullopt;
    }
    const std::filesystem::path key = path.lexically_normal();
    auto it = entries_.find(key);
    if (it == entries_.end() || unreadable_.contains(key)) {
        error = "cannot be read";
        return std::nullopt;
    }
    if (it->second->bytes.size() > maxBytes) {
        error = fmt::format("larger than {} bytes", maxBytes);
        return std::nullopt;
    }
    return it->second->bytes;
}

bool MemoryFileSystem::WriteSynced(const std::filesystem::path& path, std::string_view bytes, std::string& error)
{
    std::unique_lock lock(mutex_);
    const std::filesystem::path key = path.lexically_normal();
    // Must run before the entry is looked up: a pause unlocks the mutex, and the map may change
    // meanwhile.
    const bool proceeds = Proceed(lock, error);
    // Truncating an existing file keeps its inode (and so its synced name); a new file has a name only in memory.
    std::shared_ptr<Inode>& inode = entries_[key];
    if (!inode) {
        inode = std::make_shared<Inode>();
    }
    if (!proceeds) {
        // A failed write leaves a torn file: of 9 bytes, the first 4 stay, and they survive a
        // power cut.
        inode->bytes = std::string(bytes.substr(0, bytes.size() / 2));
        inode->synced = inode->bytes;
        return false;
    }
    inode->bytes = std::string(bytes);
    inode->synced = inode->bytes;
    unreadable_.erase(key);
    return true;
}

bool MemoryFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error)
{
    std::unique_lock lock(mutex_);
    if (!Proceed(lock, error)) {
        return false;
    }
    auto it = entries_.find(from.lexically_normal());
    if (it == entries_.end()) {
        error = "no such file";
        return false;
    }
    std::shared_ptr<Inode> inode = std::move(it->second);
    entries_.erase(it);
    // Only entries_ changes, so until SyncDirectory a power cut brings back the file previously
    // synced under the target name.
    entries_[to.lexically_normal()] = std::move(inode);
    if (unreadable_.erase(from.lexically_normal()) > 0) {
        unreadable_.insert(to.lexically_normal());
    } else {
        unreadable_.erase(to.lexically_normal());
    }
    return true;
}

bool MemoryFileSystem::Remove(const std::filesystem::path& path, std::string& error)
{
    std::unique_lock lock(mutex_);
    if (!Proceed(lock, error)) {
        return false;
    }
    if (entries_.erase(path.lexically_normal()) == 0) {
        error = "no such file";
        return false;
    }
    unreadable_.erase(path.lexically_normal());
    return true;
}

bool MemoryFileSystem::SyncDirectory(const std::filesystem::path& folder, std::string& error)
{
    std::unique_lock lock(mutex_);
    if (!Proceed(lock, error)) {
        return false;
    }
    const std::filesystem::path normal = folder.lexically_normal();
    // Old names are dropped first so that removals and renames become durable too. Only direct
    // children count; a rename between folders needs both synced.
    std::erase_if(synced_, [&](const auto& entry) { return entry.first.parent_path() == normal; });
    for (const auto& [path, inode] : entries_) {
        if (path.parent_path() == normal) {
            synced_[path] = inode;
        }
    }
    return true;
}

bool MemoryFileSystem::CreateDirectories(const std::filesystem::path&, std::string& error)
{
    std::unique_lock lock(mutex_);
    // Folders are not recorded, as files need no parent entry; the call only counts as an
    // operation that can fail.
    return Proceed(lock, error);
}

}  // namespace eng

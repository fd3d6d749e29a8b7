/*
 * Keeps each key's JSON text in root_ and writes the whole file anew on every save, so that saving
 * one key carries the others along. Encode builds the payload on the calling thread; Save writes
 * it there, while SaveInBackground leaves it in pending_ for WriterLoop, whose outcomes wait until
 * ReportWrites logs them. fileMutex_ covers the file and writerMutex_ the state shared with the
 * writer, but Encode uses root_ and scratch_ outside both, so one store's loads and saves belong
 * on one thread. A process-wide table lets a store drain others on the same file before it reads
 * or saves directly.
 */
#include "engine/store/SaveStore.h"

#include "engine/core/Log.h"
#include "engine/store/RealFileSystem.h"
#include "engine/store/SaveValueJson.h"

#include <algorithm>
#include <map>
#include <utility>

namespace eng {
namespace {

/// Problems listed one by one before the rest are only counted, so a wrecked file cannot flood the log.
constexpr std::size_t kProblemsLogged = 10;

/// 1 s, 2 s, 4 s, ... up to kMaxRetrySeconds.
std::chrono::milliseconds RetryDelay(int failures)
{
    // The first failure gives 1 s, the fifth 16 s, and the sixth 32 s, which is cut to 30 s. The
    // clamp keeps the shift within an int however long the failures go on.
    const int shift = std::clamp(failures - 1, 0, 10);
    return std::min(std::chrono::milliseconds(1000) * (1 << shift),
                    std::chrono::milliseconds(SaveStore::kMaxRetrySeconds * 1000));
}

/// Every store of the process by the file it keeps.
struct Stores {
    std::mutex mutex;
    // Several stores may keep one file, hence a multimap. The pointers are not owned: each store
    // adds itself when built and removes itself when destroyed.
    std::multimap<std::string, SaveStore*> byFile;
};

Stores& AllStores()
{
    // Built inside the first store's constructor, so it outlives stores that are themselves
    // static.
    static Stores stores;
    return stores;
}

std::string FileKey(const std::filesystem::path& path)
{
    // Works on the text alone: "saves/./a" and "saves/a" give one key, but a relative and an
    // absolute spelling give two. Stores find one another only by equal keys.
    return path.lexically_normal().string();
}

}  // namespace

SaveStore::SaveStore(std::filesystem::path file, std::shared_ptr<FileSystem> fileSystem, Writes writes)
    : file_(std::move(file), AtomicFile::Options{std::string(kFormat), "SaveStore", kMaxFileBytes},
            fileSystem ? std::move(fileSystem) : RealFileSystem::Instance()),
      writes_(writes)
{
    // Done last, because another thread may drain this store as soon as it is in the table.
    Stores& stores = AllStores();
    std::lock_guard lock(stores.mutex);
    stores.byFile.emplace(FileKey(file_.Path()), this);
}

SaveStore::~SaveStore()
{
    {
        // Set under the lock, so the writer cannot miss it between testing stop_ and going to
        // sleep.
        std::lock_guard lock(writerMutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) {
        writer_.join();
    }
    {
        Stores& stores = AllStores();
        std::lock_guard lock(stores.mutex);
        auto [first, last] = stores.byFile.equal_range(FileKey(file_.Path()));
        for (auto it = first; it != last; ++it) {
            // The range also holds other stores of the same file, so the pointer picks out this
            // one's entry.
            if (it->second == this) {
                stores.byFile.erase(it);
                break;
            }
        }
    }
    // The writer has ended by now, so its last outcomes are included.
    ReportWrites();
}

void SaveStore::Drain()
{
    std::unique_lock lock(writerMutex_);
    if (!pending_ && !busy_) {
        return;
    }
    const std::uint64_t startedBefore = attemptsStarted_;
    // Lets exactly one more try skip its delay: with 4 tries started this becomes 5, so the fifth
    // starts at once and the sixth waits again.
    hurryUntil_ = std::max(hurryUntil_, startedBefore + 1);
    wake_.notify_one();
    // A failed snapshot goes back to pending_, so waiting for an empty writer alone would never
    // end on a failing disk. A failed try ends the wait too, but only one that started after this
    // call.
    done_.wait(lock, [&] {
        return (!pending_ && !busy_) || (!busy_ && status_.failed && attemptsStarted_ > startedBefore);
    });
}

void SaveStore::DrainOthers()
{
    Stores& stores = AllStores();
    std::lock_guard lock(stores.mutex);  // held: none of them can go while it is drained
    auto [first, last] = stores.byFile.equal_range(FileKey(file_.Path()));
    for (auto it = first; it != last; ++it) {
        // The callers have already drained their own writer through WaitForWrites.
        if (it->second != this) {
            // Drain does not log, as lastLoggedError_ has no lock and belongs to the other store's
            // calling thread.
            it->second->Drain();
        }
    }
}

bool SaveStore::Exists()
{
    WaitForWrites();
    DrainOthers();
    std::lock_guard lock(fileMutex_);
    return file_.Exists();
}

// Called with fileMutex_ held. When no file is accepted, root_ stays empty, and the next save then
// writes its own key alone.
AtomicFile::LoadStatus SaveStore::ReadFile(std::string_view key, const Check* check)
{
    read_ = true;
    root_.clear();
    loaded_.reset();
    std::vector<std::string> problems;
    // May run once for each file offered, so what an earlier, refused file left in problems and
    // loaded_ is dropped first.
    const AtomicFile::LoadStatus status = file_.Load([&](std::string_view payload, std::string& reason) {
        problems.clear();
        loaded_.reset();
        auto members = SaveValueJson::ReadMembers(payload, kMaxDepth, problems, reason);
        if (!members) {
            return AtomicFile::Verdict::Refused;
        }
        std::map<std::string, std::string, std::less<>> root;
        for (SaveValueJson::Member& member : *members) {
            // Compared before the name is moved away below. Should a name come twice, the later
            // member wins both here and in the map.
            if (member.name == key) {
                loaded_ = std::move(member.value);
            }
            root.insert_or_assign(std::move(member.name), std::string(member.text));
        }
        Reading reading = Reading::Whole;
        if (check != nullptr) {
            reading = (*check)(loaded_ ? &*loaded_ : nullptr, reason);
            if (reading == Reading::Unusable) {
                return AtomicFile::Verdict::Refused;
            }
        }
        // Only a file that was not refused gets to replace the known keys.
        root_ = std::move(root);
        if (!problems.empty()) {
            // A check that reports "two parts dropped" with 3 bad entries gives "two parts
            // dropped; 3 entries are no save values". Bad entries turn even a Whole reading into
            // Partly.
            reason = reading == Reading::Partly ? fmt::format("{}; {} entries are no save values", reason,
                                                              problems.size())
                                                : fmt::format("{} entries are no save values", problems.size());
            reading = Reading::Partly;
        }
        return reading == Reading::Partly ? AtomicFile::Verdict::Partly : AtomicFile::Verdict::Accepted;
    });
    // These are the problems of the last file tried; 12 of them give ten lines and one that counts
    // the other 2.
    for (std::size_t i = 0; i < problems.size() && i < kProblemsLogged; ++i) {
        log::Warn("[SaveStore] {}: left out {}", Path().string(), problems[i]);
    }
    if (problems.size() > kProblemsLogged) {
        log::Warn("[SaveStore] {}: left out {} more entries that are no save values", Path().string(),
                  problems.size() - kProblemsLogged);
    }
    return status;
}

std::optional<SaveValue> SaveStore::Load(std::string_view key)
{
    WaitForWrites();
    DrainOthers();
    std::lock_guard lock(fileMutex_);
    ReadFile(key, nullptr);
    // Empties loaded_ as well, so that the store does not hold on to a decoded tree.
    return std::exchange(loaded_, std::nullopt);
}

AtomicFile::LoadStatus SaveStore::Read(std::string_view key, const Check& check)
{
    WaitForWrites();
    DrainOthers();
    std::lock_guard lock(fileMutex_);
    const AtomicFile::LoadStatus status = ReadFile(key, &check);
    // The check may have moved from the value, so what remains is of no use.
    loaded_.reset();
    return status;
}

bool SaveStore::Save(std::string_view key, const SaveValue& value)
{
    return Save(key, [&value](std::string& out) { return SaveValueJson::Write(value, out); });
}

// Updates root_ before anything is written, so a value whose write fails is still part of the next
// payload.
std::optional<std::string> SaveStore::Encode(std::string_view key, const Encoder& encode)
{
    if (!read_) {
        std::lock_guard lock(fileMutex_);
        ReadFile({}, nullptr);  // learn the other keys, and put a damaged file aside before anything is written
    }
    // The buffers of the last save are used again: a large park's save allocates (and its threads shoot down
    // the pages of) nothing new.
    std::string text = std::move(scratch_);
    text.clear();
    auto previous = root_.find(key);
    if (previous != root_.end()) {
        // Room for the old text and an eighth more: 800 bytes reserve 900, so moderate growth
        // needs no new allocation.
        text.reserve(previous->second.size() + previous->second.size() / 8);
    }
    // One level for the file's own object; a deeper value would be refused when loaded again.
    if (encode(text) + 1 > kMaxDepth) {
        // A value 63 levels deep passes, while 64 makes 65 with the file's object and is refused.
        // root_ keeps the key's former text.
        log::Error("[SaveStore] Not saved: the value under \"{}\" is nested deeper than {} levels", key, kMaxDepth);
        scratch_ = std::move(text);
        return std::nullopt;
    }
    if (previous != root_.end()) {
        std::swap(previous->second, text);
        scratch_ = std::move(text);  // the old text's room serves the next save
    } else {
        root_.emplace(std::string(key), std::move(text));
    }

    // Two braces, and for each member two quotes, a colon and a comma. This is only an estimate,
    // since escapes can lengthen a name.
    std::size_t size = 2;
    for (const auto& [name, member] : root_) {
        size += name.size() + member.size() + 4;
    }
    std::string payload;
    {
        std::lock_guard lock(writerMutex_);
        // The writer thread refills spare_, hence the lock.
        payload = std::move(spare_);
    }
    payload.clear();
    payload.reserve(size);
    payload.push_back('{');
    for (const auto& [name, member] : root_) {
        // More than the opening brace is there, so this is not the first member.
        if (payload.size() > 1) {
            payload.push_back(',');
        }
        SaveValueJson::WriteString(name, payload);
        payload.push_back(':');
        payload.append(member);
    }
    payload.push_back('}');
    return payload;
}

bool SaveStore::Save(std::string_view key, const Encoder& encode)
{
    WaitForWrites();  // what the writer still holds is older: it goes first
    DrainOthers();
    // Must come before fileMutex_ is locked, because Encode may lock it for a first read.
    std::optional<std::string> payload = Encode(key, encode);
    if (!payload) {
        return false;
    }
    std::lock_guard lock(fileMutex_);
    const bool written = file_.Write(*payload);
    if (!written) {
        log::Error("[SaveStore] Not written: {}", file_.LastError());
    }
    // Taking this lock inside fileMutex_ cannot deadlock with the writer, which lets go of
    // writerMutex_ before it locks the file.
    std::lock_guard writerLock(writerMutex_);
    ++status_.writes;
    status_.failed = !written;
    status_.error = written ? std::string() : file_.LastError();
    return written;
}

bool SaveStore::SaveInBackground(std::string_view key, const Encoder& encode)
{
    if (writes_ == Writes::Direct) {
        return Save(key, encode);
    }
    ReportWrites();
    std::optional<std::string> payload = Encode(key, encode);
    if (!payload) {
        return false;
    }
    {
        std::lock_guard lock(writerMutex_);
        pending_ = std::move(*payload);  // a snapshot still waiting is older: this one replaces it
        // The thread starts with the first background snapshot and then serves until the store is
        // destroyed.
        if (!writer_.joinable()) {
            writer_ = std::thread([this] { WriterLoop(); });
        }
    }
    wake_.notify_one();
    return true;
}

bool SaveStore::WaitForWrites()
{
    Drain();
    ReportWrites();
    // With nothing waiting, this is the outcome of the last write of either kind.
    return !LastWrite().failed;
}

void SaveStore::WriterLoop()
{
    std::unique_lock lock(writerMutex_);
    while (true) {
        // Tested before stop_, so a snapshot still waiting at destruction gets its try.
        if (!pending_) {
            if (stop_) {
                return;
            }
            wake_.wait(lock);
            continue;
        }
        // Stopping or a waiting caller overrides the delay. A newer snapshot only wakes the wait
        // below, which then resumes until retryAt_.
        if (!stop_ && attemptsStarted_ >= hurryUntil_ && failures_ > 0 && std::chrono::steady_clock::now() < retryAt_) {
            wake_.wait_until(lock, retryAt_);
            continue;
        }
        // Taken out so that a newer snapshot can be placed in pending_ while this one is written.
        // The reset is needed because a moved-from optional still counts as holding a value.
        std::string payload = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        ++attemptsStarted_;
        // Callers can hand over snapshots during the slow write.
        lock.unlock();
        bool written = false;
        std::string error;
        {
            std::lock_guard fileLock(fileMutex_);
            written = file_.Write(payload);
            if (!written) {
                // Copied while the file is still locked, before another write can change it.
                error = file_.LastError();
            }
        }
        lock.lock();
        busy_ = false;
        if (!written && !pending_) {
            pending_ = std::move(payload);  // tried again later, unless a newer snapshot comes first
        } else {
            spare_ = std::move(payload);  // its room serves the next snapshot
        }
        // Recorded before the waiters wake, since Drain and WaitForWrites judge by status_.
        RecordOutcome(written, error);
        const bool giveUp = !written && stop_;
        done_.notify_all();
        if (giveUp) {
            return;  // the store is going: this was the last try
        }
    }
}

void SaveStore::RecordOutcome(bool written, const std::string& error)
{
    ++status_.writes;
    status_.failed = !written;
    status_.error = error;
    if (written) {
        // Success is reported only after failures, so ordinary saves add nothing to the log.
        if (failures_ > 0) {
            outcomes_.push_back({true, {}, failures_, {}});
        }
        failures_ = 0;
        return;
    }
    ++failures_;
    const std::chrono::milliseconds delay = RetryDelay(failures_);
    retryAt_ = std::chrono::steady_clock::now() + delay;
    outcomes_.push_back({false, error, failures_, delay});
}

void SaveStore::ReportWrites()
{
    std::vector<Outcome> outcomes;
    {
        std::lock_guard lock(writerMutex_);
        // Taken in one swap, so logging does not hold up the writer.
        std::swap(outcomes, outcomes_);
    }
    for (const Outcome& outcome : outcomes) {
        if (outcome.written) {
            log::Info("[SaveStore] The game is saved again in {}, after {} failed attempts",
                      file_.Folder().string(), outcome.failures);
            // Forgotten on recovery, so the same reason counts as new when it comes back.
            lastLoggedError_.clear();
        } else if (outcome.error != lastLoggedError_) {
            lastLoggedError_ = outcome.error;
            log::Error("[SaveStore] The game could not be saved in {}: {}; trying again in {} s, then less and less "
                       "often",
                       file_.Folder().string(), outcome.error, outcome.retryIn.count() / 1000);
        } else {
            // Three failures for one reason and then a success log one error, two debug lines and
            // one info line that says 3.
            log::Debug("[SaveStore] Still not saved after {} attempts: {}", outcome.failures, outcome.error);
        }
    }
}

SaveStore::WriteStatus SaveStore::LastWrite()
{
    // Returns a copy, as the writer may change the error text at any time.
    std::lock_guard lock(writerMutex_);
    return status_;
}

}  // namespace eng

#pragma once

#include "engine/store/AtomicFile.h"
#include "engine/store/SaveValue.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace eng {

/// Objects stored under text keys in one file (the game keeps its whole save graph under one key). Every value
/// keeps its kind and exact bits, NaN and infinities included (see SaveValueJson). Writes are crash-safe and
/// damaged files are kept aside (see AtomicFile); a file that exists but cannot be read is never written over.
///
/// Writes go either straight to the disk (Save) or to one background writer (SaveInBackground), so that the two
/// fsyncs of a write never stall a frame: the caller's thread encodes the snapshot, the writer writes it. A newer
/// snapshot that arrives while a write runs replaces the one waiting (the latest wins; none is written out of
/// order). A failed background write is tried again after a growing delay, not at once.
class SaveStore {
public:
    static constexpr std::string_view kFormat = "quorvale-save";
    /// The deepest file accepted, in levels of brackets; a deeper one is refused at its first bracket too deep.
    static constexpr int kMaxDepth = 64;
    /// A larger file is refused unread.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
    /// The longest wait between two tries of a background write that keeps failing.
    static constexpr int kMaxRetrySeconds = 30;

    enum class Writes {
        Direct,      ///< SaveInBackground writes at once, on the calling thread (tests, tools)
        Background,  ///< SaveInBackground hands its snapshot to the background writer (the game)
    };

    /// `fileSystem` defaults to the disk.
    explicit SaveStore(std::filesystem::path file, std::shared_ptr<FileSystem> fileSystem = nullptr,
                       Writes writes = Writes::Direct);
    /// Waits for the background writer's last snapshot (one more try when it was failing).
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    /// Whether a save exists (the file, or a backup or temporary file a crash left in its place).
    bool Exists();
    /// Reads the file again and gives the object under the key; nullopt when there is none, or when no valid file
    /// could be read (the reasons are logged, and the damaged files have been kept aside). Members that are no
    /// save value are logged and left out.
    std::optional<SaveValue> Load(std::string_view key);

    /// What a reader made of the value stored under its key.
    enum class Reading {
        Whole,     ///< read as it is
        Partly,    ///< read, with parts left out: the file as read is kept aside before anything is written over it
        Unusable,  ///< not what the reader keeps there: the file counts as damaged and the next older one is tried
    };
    /// Judges the value under the key (null when the file has no such key), and takes it when it is usable (it may
    /// move from it). A verdict other than Whole comes with a reason.
    using Check = std::function<Reading(SaveValue* value, std::string& reason)>;
    /// As Load, but the reader decides whether a file's value is usable: files are offered newest first until one
    /// is not Unusable. Missing when no file exists, Unreadable when none could be used (then the files are kept
    /// aside and one error says so and where they went).
    AtomicFile::LoadStatus Read(std::string_view key, const Check& check);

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

    /// Encodes the file with the key's new value now and hands it to the background writer. False when the value
    /// cannot be stored at all (too deep); the background write's own outcome is reported by later calls. A store
    /// made for Direct writes writes at once, as Save does, and gives the write's outcome.
    bool SaveInBackground(std::string_view key, const Encoder& encode);
    /// Blocks until the last snapshot handed over is on the disk; a write that is failing is tried once more at
    /// once. False when that last write failed.
    bool WaitForWrites();
    /// Logs what the background writer did since the last call (its failures once per reason, and when it wrote
    /// again after failing). Every call of this store on the calling thread does it too.
    void ReportWrites();

    /// The outcome of the last write, background or not.
    struct WriteStatus {
        int writes = 0;        ///< writes attempted so far
        bool failed = false;   ///< the last one failed
        std::string error;     ///< and why
    };
    WriteStatus LastWrite();

    const std::filesystem::path& Path() const { return file_.Path(); }

private:
    /// Reads the file; the value under `key` goes to the check (or to loaded_ when there is none).
    AtomicFile::LoadStatus ReadFile(std::string_view key, const Check* check);
    /// The whole file's payload with the key's value replaced; nullopt when it is too deep to be read again.
    std::optional<std::string> Encode(std::string_view key, const Encoder& encode);
    void WriterLoop();
    /// Waits, without reporting, until this store's writer holds nothing.
    void Drain();
    /// Other stores of the same file in this process (a tool, a test reading what the game wrote): their
    /// background writes go first, so that no two writers or a reader and a writer meet on one file.
    void DrainOthers();
    /// Called with writerMutex_ held, after a write attempt.
    void RecordOutcome(bool written, const std::string& error);

    AtomicFile file_;
    Writes writes_;
    /// Every key of the file with its value's JSON text, as last read or written: a load decodes only its key.
    std::map<std::string, std::string, std::less<>> root_;
    std::optional<SaveValue> loaded_;
    bool read_ = false;
    std::string scratch_;  ///< room for the next value's text

    /// Held while the file itself is read or written, by either thread.
    std::mutex fileMutex_;

    /// The background writer's state, under writerMutex_.
    struct Outcome {
        bool written;
        std::string error;
        int failures;  ///< in a row, this one included
        std::chrono::milliseconds retryIn;
    };
    std::mutex writerMutex_;
    std::condition_variable wake_;  ///< the writer waits here for work
    std::condition_variable done_;  ///< callers wait here for the writer
    std::thread writer_;
    std::optional<std::string> pending_;  ///< the newest snapshot not yet written
    std::string spare_;                   ///< a written snapshot's buffer, for the next one
    bool busy_ = false;
    bool stop_ = false;
    std::uint64_t attemptsStarted_ = 0;
    std::uint64_t hurryUntil_ = 0;  ///< tries numbered below this start without delay: a caller waits for them
    int failures_ = 0;
    std::chrono::steady_clock::time_point retryAt_;
    std::vector<Outcome> outcomes_;  ///< not yet reported (logging is the calling thread's)
    WriteStatus status_;
    std::string lastLoggedError_;
};

}  // namespace eng

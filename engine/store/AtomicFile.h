#pragma once

#include "engine/store/FileSystem.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// One file that is replaced crash-safe and recognised when damaged; shared by the save and settings stores.
///
/// Writing puts the new bytes in "<file>.tmp" and fsyncs it, moves the previous file to "<file>.bak", renames the
/// temporary file into place and fsyncs the folder. Each file starts with a header naming its format, format
/// version, a generation (one more per write), and the length and CRC-32 of its payload, so that a torn or damaged
/// file is recognised; the checksum covers the header's fields too, so a damaged generation cannot make an old file
/// look newer. Loading takes the newest valid one of the file, its backup and a leftover temporary file; a damaged
/// one is renamed aside to "<file>.damaged-N" (never deleted or overwritten) with an error logged. While a damaged
/// file cannot be put aside, nothing is written, so the player's progress is never written over. A file that was
/// read but only in part is copied aside as it was before anything is written over it.
class AtomicFile {
public:
    struct Options {
        std::string format;  ///< the header's format name, e.g. "quorvale-save"; letters, digits and dashes
        std::string writer;  ///< the log lines' writer, e.g. "SaveStore"
        std::size_t maxBytes = 64u * 1024u * 1024u;  ///< larger files are refused unread
    };

    enum class LoadStatus {
        Missing,     ///< none of the files exists (a first run)
        Loaded,      ///< a valid file was accepted
        Unreadable,  ///< files existed but none was valid; they have been put aside where possible
    };

    /// What the reader made of a candidate's payload.
    enum class Verdict {
        Refused,   ///< it cannot be used: the file is damaged (kept aside) and the next older one is tried
        Accepted,  ///< read whole
        Partly,    ///< used, but parts of it could not be read: a copy of the file as read is kept aside
    };
    /// Checks a candidate's payload (parses it); a verdict other than Accepted comes with a reason.
    using Accept = std::function<Verdict(std::string_view payload, std::string& reason)>;

    AtomicFile(std::filesystem::path path, Options options, std::shared_ptr<FileSystem> fileSystem);

    /// Whether the file, its backup or a leftover temporary file exists.
    bool Exists();
    /// Offers valid candidates to `accept`, newest first, until one is accepted.
    LoadStatus Load(const Accept& accept);
    /// Replaces the file crash-safe. False when any step failed, with the reason in LastError() (the caller logs
    /// it); the last file that was written whole can still be loaded then. Load() must have run first.
    bool Write(std::string_view payload);
    /// Why the last Write() failed.
    const std::string& LastError() const { return lastError_; }
    /// The folder the file is kept in.
    std::filesystem::path Folder() const;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path BackupPath() const;
    std::filesystem::path TempPath() const;

    /// Version 2 checks the header's fields with the payload; files of version 1 (payload only) still load.
    static constexpr int kFormatVersion = 2;

    struct Decoded {
        std::uint64_t generation = 0;
        std::string_view payload;  ///< points into the bytes given to Decode
    };
    /// The whole file as written for a payload, in the given format version (1 or 2).
    static std::string Encode(std::string_view format, std::uint64_t generation, std::string_view payload,
                              int version = kFormatVersion);
    /// Checks header, length and checksum; nullopt with a reason when the bytes are not a whole file of the format.
    static std::optional<Decoded> Decode(std::string_view format, std::string_view bytes, std::string& reason);
    /// CRC-32; `crc` continues an earlier result over the bytes that follow it.
    static std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

private:
    struct Candidate {
        std::filesystem::path path;
        std::string what;  ///< "save file", "backup", ... for log lines
        std::string bytes = {};
        std::uint64_t generation = 0;
        std::size_t payloadOffset = 0;
        std::size_t payloadLength = 0;
    };

    /// One file found unusable while loading, for the log lines said once the outcome is known.
    struct SetAside {
        std::string what;
        std::filesystem::path path;
        std::string reason;
        std::filesystem::path aside = {};  ///< empty when it could not be put aside
        std::string error = {};       ///< why not
    };

    static void EncodeInto(std::string& bytes, std::string_view format, std::uint64_t generation,
                           std::string_view payload, int version);
    SetAside KeepAside(const std::filesystem::path& path, const std::string& what, const std::string& reason);
    std::optional<std::filesystem::path> FreeAsideName() const;
    bool RetryKeepingAside();
    bool KeepPendingCopy();
    bool Promote();
    bool Fail(std::string error);

    std::filesystem::path path_;
    Options options_;
    std::shared_ptr<FileSystem> fs_;
    bool loaded_ = false;
    std::uint64_t generation_ = 0;                ///< highest generation seen or written
    bool promotionPending_ = false;               ///< the newest state is in the temporary file, not yet in place
    std::vector<std::filesystem::path> blocked_;  ///< damaged files that could not be put aside yet
    /// A file read only in part, whose copy could not be kept aside yet: nothing is written until it is.
    struct PendingCopy {
        std::string bytes;
        std::filesystem::path path;
        std::string reason;
    };
    std::optional<PendingCopy> pendingCopy_;
    std::string lastError_;
    std::string encoded_;  ///< the last file written, its room used again by the next
};

}  // namespace eng

/*
 * Keeps one saved state on disk so that an interrupted or damaged write still leaves something to
 * load. Encode wraps the payload in a one-line header with a generation and a checksum, and Decode
 * undoes it. Write puts the new bytes in a temporary file, moves the current file to the backup
 * and renames the new one into place. Load looks at these three places and offers the valid ones
 * to the caller, newest first. Work it could not finish stays in blocked_, pendingCopy_ and
 * promotionPending_, which Write settles before it replaces anything.
 */
#include "engine/store/AtomicFile.h"

#include "engine/core/Expects.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cstring>

namespace eng {
namespace {

using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

/// CRC-32 (the polynomial of zip and PNG), eight tables so that the loop eats eight bytes per step.
constexpr CrcTables MakeCrcTables()
{
    CrcTables tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            // One bit per step, lowest bit first: a set bit shifts out and mixes in the reversed
            // polynomial.
            c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        }
        tables[0][i] = c;
    }
    for (std::uint32_t i = 0; i < 256; ++i) {
        for (std::size_t t = 1; t < 8; ++t) {
            const std::uint32_t previous = tables[t - 1][i];
            // Table t holds the checksum step for a byte followed by t zero bytes, built by
            // pushing one more zero byte through the entry of table t - 1. Table 0 must therefore
            // be complete before this loop.
            tables[t][i] = (previous >> 8) ^ tables[0][previous & 0xFFu];
        }
    }
    return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

/// Reads the header field by field; any difference from what Encode writes fails it.
class HeaderReader {
public:
    // Keeps a view, so the bytes must outlive the reader.
    explicit HeaderReader(std::string_view bytes) : bytes_(bytes) {}

    // Moves on only after a full match. The position thus stays within the bytes, and a short
    // remainder compares unequal.
    bool Literal(std::string_view expected)
    {
        if (bytes_.substr(pos_, expected.size()) != expected) {
            return false;
        }
        pos_ += expected.size();
        return true;
    }

    bool Number(std::uint64_t& value, int base = 10)
    {
        const char* begin = bytes_.data() + pos_;
        const char* end = bytes_.data() + bytes_.size();
        if (begin == end || *begin == '-' || *begin == '+') {
            return false;
        }
        // Twenty characters hold the largest 64-bit number, 18446744073709551615. A longer run of
        // digits is cut there and fails at the literal that follows; a value too large for 64 bits
        // fails here.
        auto [next, ec] = std::from_chars(begin, std::min(end, begin + 20), value, base);
        if (ec != std::errc()) {
            return false;
        }
        pos_ += static_cast<std::size_t>(next - begin);
        return true;
    }

    std::size_t Position() const { return pos_; }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Begins with the quote that closes the checksum's string.
constexpr std::string_view kDataKey = "\",\"data\":";
constexpr std::string_view kTrailer = "}\n";

}  // namespace

// Can be continued: Crc32("b", Crc32("a")) equals Crc32("ab"), because the first XOR undoes the
// final inversion of the previous call. The default start and an empty input fit the same rule; no
// bytes return `previous` unchanged.
std::uint32_t AtomicFile::Crc32(std::string_view bytes, std::uint32_t previous)
{
    std::uint32_t crc = previous ^ 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    while (n >= 8) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + 4, 4);
        // The tables expect the first byte in the lowest bits, so big-endian machines swap after
        // loading.
        if constexpr (std::endian::native == std::endian::big) {
            low = __builtin_bswap32(low);
            high = __builtin_bswap32(high);
        }
        low ^= crc;
        // The first of the eight bytes has seven more behind it and uses table 7; the last has
        // none and uses table 0. The running checksum is four bytes wide, so it was mixed into the
        // low half alone.
        crc = kCrcTables[7][low & 0xFFu] ^ kCrcTables[6][(low >> 8) & 0xFFu] ^ kCrcTables[5][(low >> 16) & 0xFFu] ^
              kCrcTables[4][low >> 24] ^ kCrcTables[3][high & 0xFFu] ^ kCrcTables[2][(high >> 8) & 0xFFu] ^
              kCrcTables[1][(high >> 16) & 0xFFu] ^ kCrcTables[0][high >> 24];
        p += 8;
        n -= 8;
    }
    // Handles the last 0 to 7 bytes one at a time.
    while (n-- > 0) {
        crc = (crc >> 8) ^ kCrcTables[0][(crc ^ *p++) & 0xFFu];
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string AtomicFile::Encode(std::string_view format, std::uint64_t generation, std::string_view payload,
                               int version)
{
    std::string bytes;
    EncodeInto(bytes, format, generation, payload, version);
    return bytes;
}

// Clearing keeps the capacity, so repeated writes can reuse the buffer. The payload must not be a
// view into `bytes`, which is emptied before the payload is read.
void AtomicFile::EncodeInto(std::string& bytes, std::string_view format, std::uint64_t generation,
                            std::string_view payload, int version)
{
    bytes.clear();
    fmt::format_to(std::back_inserter(bytes), R"({{"format":"{}","version":{},"generation":{},"length":{},"crc32":")",
                   format, version, generation, payload.size());
    // Version 2 checks everything before the checksum too: a flipped bit in the generation is found.
    const std::uint32_t crc = version >= 2 ? Crc32(payload, Crc32(bytes)) : Crc32(payload);
    bytes.reserve(bytes.size() + 8 + kDataKey.size() + payload.size() + kTrailer.size());
    // Padded to eight digits, the fixed width that Decode insists on; a checksum of 255 is written
    // as 000000ff.
    fmt::format_to(std::back_inserter(bytes), "{:08x}", crc);
    bytes.append(kDataKey);
    // Copied as it is, without escaping; the length in the header is what marks its end.
    bytes.append(payload);
    bytes.append(kTrailer);
}

// The payload returned is a view into `bytes` and is valid no longer than they are. On failure
// `reason` holds a phrase that Load puts into its messages.
std::optional<AtomicFile::Decoded> AtomicFile::Decode(std::string_view format, std::string_view bytes,
                                                      std::string& reason)
{
    if (bytes.empty()) {
        reason = "the file is empty";
        return std::nullopt;
    }
    HeaderReader header(bytes);
    std::uint64_t version = 0;
    // The version is read before the fields after it, so a file from a newer format gets a message
    // of its own rather than being called damaged.
    if (!header.Literal(R"({"format":")") || !header.Literal(format) || !header.Literal(R"(","version":)") ||
        !header.Number(version)) {
        reason = fmt::format("it is not a {} file, or its header is cut off", format);
        return std::nullopt;
    }
    if (version < 1 || version > static_cast<std::uint64_t>(kFormatVersion)) {
        reason = fmt::format("it has format version {}; this game reads versions 1 to {}", version, kFormatVersion);
        return std::nullopt;
    }
    Decoded decoded;
    std::uint64_t length = 0;
    std::uint64_t crc = 0;
    // Gives the offset of the first checksum digit, which is also the length of the prefix covered
    // by a version 2 checksum; npos means that a field before it did not match.
    const std::size_t crcStart = [&] {
        if (!header.Literal(R"(,"generation":)") || !header.Number(decoded.generation) ||
            !header.Literal(R"(,"length":)") || !header.Number(length) || !header.Literal(R"(,"crc32":")")) {
            return std::string_view::npos;
        }
        return header.Position();
    }();
    // Exactly eight hex digits are required, which also ensures that the value fits the 32-bit
    // cast below.
    if (crcStart == std::string_view::npos || !header.Number(crc, 16) || header.Position() != crcStart + 8 ||
        !header.Literal(kDataKey)) {
        reason = "its header is damaged or cut off";
        return std::nullopt;
    }
    const std::size_t start = header.Position();
    const std::size_t available = bytes.size() - start;
    // Compared with what is left instead of being added to the start, so a huge length cannot
    // overflow. With 40 bytes left, a length of 100 is reported as cut off.
    if (length > available) {
        reason = fmt::format("it is cut off ({} of {} data bytes)", available, length);
        return std::nullopt;
    }
    decoded.payload = bytes.substr(start, static_cast<std::size_t>(length));
    const std::string_view rest = bytes.substr(start + decoded.payload.size());
    // A missing final newline is accepted, since the closing brace already shows that the data is
    // whole.
    if (rest != kTrailer && rest != kTrailer.substr(0, 1)) {
        reason = rest.size() < kTrailer.size() ? "it is cut off at its end"
                                               : fmt::format("it has {} unexpected bytes at its end", rest.size());
        return std::nullopt;
    }
    // Version 1 files carry a checksum of the payload alone, so the rule depends on the version
    // read from the header.
    const std::uint32_t expected =
        version >= 2 ? Crc32(decoded.payload, Crc32(bytes.substr(0, crcStart))) : Crc32(decoded.payload);
    if (expected != static_cast<std::uint32_t>(crc)) {
        reason = "its checksum does not match its contents";
        return std::nullopt;
    }
    return decoded;
}

AtomicFile::AtomicFile(std::filesystem::path path, Options options, std::shared_ptr<FileSystem> fileSystem)
    : path_(std::move(path)), options_(std::move(options)), fs_(std::move(fileSystem))
{
    Expects(fs_ != nullptr, "AtomicFile needs a file system");
    Expects(!path_.filename().empty(), "AtomicFile needs a file name");
    // The name is written between quotes without escaping, so a quote in it would break the
    // header.
    Expects(std::all_of(options_.format.begin(), options_.format.end(),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }),
            "AtomicFile format names use letters, digits and dashes");
}

std::filesystem::path AtomicFile::BackupPath() const
{
    // The suffix is added to the full name, so save.json becomes save.json.bak in the same folder
    // and the renames stay within one directory.
    return std::filesystem::path(path_).concat(".bak");
}

std::filesystem::path AtomicFile::TempPath() const
{
    return std::filesystem::path(path_).concat(".tmp");
}

std::filesystem::path AtomicFile::Folder() const
{
    return path_.parent_path();
}

bool AtomicFile::Exists()
{
    // A stop between the two renames of a write leaves nothing under the main name, so the other
    // two places count as well.
    return fs_->Exists(path_) || fs_->Exists(BackupPath()) || fs_->Exists(TempPath());
}

// `accept` may run several times in one call, once for each valid file until one is not refused.
// Unusable files are renamed out of the way rather than deleted.
AtomicFile::LoadStatus AtomicFile::Load(const Accept& accept)
{
    // Set even if nothing is found, so that a fresh start may write. generation_ is not reset and
    // can only rise here.
    loaded_ = true;
    promotionPending_ = false;
    blocked_.clear();
    pendingCopy_.reset();

    const std::filesystem::path tempPath = TempPath();
    // This order settles ties, because the sort below is stable.
    const std::pair<std::filesystem::path, const char*> places[] = {
        {path_, "file"}, {BackupPath(), "backup"}, {tempPath, "temporary file"}};
    std::vector<Candidate> valid;
    std::vector<SetAside> setAside;
    bool anyPresent = false;
    for (const auto& [place, what] : places) {
        if (!fs_->Exists(place)) {
            continue;
        }
        anyPresent = true;
        Candidate candidate{place, what};
        std::string reason;
        std::optional<std::string> bytes = fs_->Read(place, options_.maxBytes, reason);
        if (!bytes) {
            // A file that cannot be read, like one that cannot be decoded further down, is moved
            // aside at once, before the remaining places are looked at.
            setAside.push_back(KeepAside(place, what, reason));
            continue;
        }
        candidate.bytes = std::move(*bytes);
        std::optional<Decoded> decoded = Decode(options_.format, candidate.bytes, reason);
        if (!decoded) {
            setAside.push_back(KeepAside(place, what, reason));
            continue;
        }
        candidate.generation = decoded->generation;
        // Stored as an offset because the candidate is moved into the vector: moving a short
        // string relocates its characters, and a view would be left pointing at the old ones.
        candidate.payloadOffset = static_cast<std::size_t>(decoded->payload.data() - candidate.bytes.data());
        candidate.payloadLength = decoded->payload.size();
        // Counts files that `accept` refuses later too, so the next write is newer than everything
        // decoded here.
        generation_ = std::max(generation_, decoded->generation);
        valid.push_back(std::move(candidate));
    }
    if (!anyPresent) {
        return LoadStatus::Missing;
    }

    // Logging waits until the outcome is known; if no file can be used, a single combined message
    // is written at the end instead.
    const auto logSetAside = [&] {
        for (const SetAside& file : setAside) {
            if (file.aside.empty()) {
                log::Error("[{}] The {} {} cannot be used ({}) and could not be kept aside ({}); nothing is written "
                           "until it can be",
                           options_.writer, file.what, file.path.string(), file.reason, file.error);
            } else {
                log::Error("[{}] The {} {} cannot be used ({}); it is kept as {}", options_.writer, file.what,
                           file.path.string(), file.reason, file.aside.string());
            }
        }
    };

    // Newest first; on equal generations the file in place wins over its backup, and both over the temporary file.
    std::stable_sort(valid.begin(), valid.end(),
                     [](const Candidate& a, const Candidate& b) { return a.generation > b.generation; });
    for (const Candidate& candidate : valid) {
        const std::string_view payload =
            std::string_view(candidate.bytes).substr(candidate.payloadOffset, candidate.payloadLength);
        std::string reason;
        const Verdict verdict = accept(payload, reason);
        if (verdict == Verdict::Refused) {
            setAside.push_back(KeepAside(candidate.path, candidate.what, reason));
            continue;
        }
        logSetAside();
        if (candidate.path == tempPath) {
            // The last write stopped between writing the new file and renaming it into place: finish it, so that
            // the next write cannot truncate the only copy of this state.
            log::Warn("[{}] Finishing an interrupted write: {} is the newest", options_.writer, tempPath.string());
            promotionPending_ = true;
            // When blocked_ is not empty, the lines just logged have already said why writing must
            // wait, so only other failures are reported.
            if (!Promote() && blocked_.empty()) {
                log::Error("[{}] The interrupted write is finished by the next one: {}", options_.writer, lastError_);
            }
        } else if (candidate.path != path_) {
            // Asked before testing for existence: a damaged file that was moved aside is gone from
            // its name and would otherwise be reported as missing.
            const bool fileDamaged = std::any_of(setAside.begin(), setAside.end(),
                                                 [&](const SetAside& file) { return file.path == path_; });
            if (fileDamaged) {
                log::Warn("[{}] Loaded the {} {} in place of the damaged {}", options_.writer, candidate.what,
                          candidate.path.string(), path_.string());
            } else if (!fs_->Exists(path_)) {
                log::Warn("[{}] {} is missing; loaded the {} {}", options_.writer, path_.string(), candidate.what,
                          candidate.path.string());
            } else {
                log::Warn("[{}] {} is older than its {}; loaded {}", options_.writer, path_.string(), candidate.what,
                          candidate.path.string());
            }
        }
        if (verdict == Verdict::Partly) {
            // The caller dropped parts of this state, and a later write would replace the file
            // that still has them. The copy holds the bytes themselves, since the candidates end
            // with this call.
            pendingCopy_ = PendingCopy{candidate.bytes, candidate.path, reason};
            if (!KeepPendingCopy()) {
                log::Error("[{}] {}", options_.writer, lastError_);
            }
        }
        return LoadStatus::Loaded;
    }

    // Nothing could be used: one line that says so, and where every file went.
    std::string files;
    for (const SetAside& file : setAside) {
        files += fmt::format("{}{} ({}) {}", files.empty() ? "" : "; ", file.path.string(), file.reason,
                             file.aside.empty() ? fmt::format("could not be kept aside ({}), nothing is written "
                                                              "until it can be",
                                                              file.error)
                                                : "is kept as " + file.aside.string());
    }
    log::Error("[{}] The saved state could not be restored and the game starts afresh: {}", options_.writer, files);
    return LoadStatus::Unreadable;
}

// Tries .damaged-1 to .damaged-9999 after the main file's name, for the backup and the temporary
// file as well. With 1 and 2 taken it returns .damaged-3.
std::optional<std::filesystem::path> AtomicFile::FreeAsideName() const
{
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = std::filesystem::path(path_).concat(fmt::format(".damaged-{}", n));
        if (!fs_->Exists(aside)) {
            return aside;
        }
    }
    return std::nullopt;
}

// Renames a file to a free name. If that fails, the path joins blocked_, which holds back writing
// until RetryKeepingAside gets it moved; an empty `aside` tells the caller so.
AtomicFile::SetAside AtomicFile::KeepAside(const std::filesystem::path& path, const std::string& what,
                                          const std::string& reason)
{
    SetAside file{what, path, reason};
    std::optional<std::filesystem::path> aside = FreeAsideName();
    if (!aside) {
        file.error = "there is no free name";
        blocked_.push_back(path);
        return file;
    }
    if (!fs_->Rename(path, *aside, file.error)) {
        blocked_.push_back(path);
        return file;
    }
    file.aside = *aside;
    std::string ignored;
    fs_->SyncDirectory(Folder(), ignored);  // so that the damaged file does not come back under its name
    return file;
}

// Returns true when nothing is pending or the copy has reached the disk, folder entry included. A
// failure leaves pendingCopy_ in place for the next Write to try again.
bool AtomicFile::KeepPendingCopy()
{
    if (!pendingCopy_) {
        return true;
    }
    const auto& [bytes, path, reason] = *pendingCopy_;
    std::string error;
    std::optional<std::filesystem::path> aside = FreeAsideName();
    if (!aside) {
        error = "there is no free name";
    } else if (fs_->WriteSynced(*aside, bytes, error) && fs_->SyncDirectory(Folder(), error)) {
        log::Warn("[{}] Parts of {} could not be used ({}); the file as it was read is kept as {}", options_.writer,
                  path.string(), reason, aside->string());
        // Reset after the log line, because `path` and `reason` are references into it.
        pendingCopy_.reset();
        return true;
    } else {
        std::string ignored;
        // Removes a partial copy, which would otherwise use up one of the numbered names on each
        // retry.
        fs_->Remove(*aside, ignored);
    }
    return Fail(fmt::format("parts of {} could not be used ({}) and a copy of it could not be kept aside ({}); "
                            "nothing is written until it can be",
                            path.string(), reason, error));
}

// Returns false so that a caller can record the reason and leave in one statement.
bool AtomicFile::Fail(std::string error)
{
    lastError_ = std::move(error);
    return false;
}

bool AtomicFile::RetryKeepingAside()
{
    std::vector<std::filesystem::path> stillBlocked;
    // KeepAside adds to blocked_ when it fails, so the loop walks a separate list and blocked_
    // ends up with just the paths that are still stuck.
    std::swap(stillBlocked, blocked_);
    std::string errors;
    for (const std::filesystem::path& path : stillBlocked) {
        // A file that has disappeared since no longer stands in the way.
        if (!fs_->Exists(path)) {
            continue;
        }
        SetAside file = KeepAside(path, "damaged file", "found damaged when loading");
        if (file.aside.empty()) {
            errors += fmt::format("{}{} could not be kept aside: {}", errors.empty() ? "" : "; ", path.string(),
                                  file.error);
        } else {
            log::Warn("[{}] The damaged file {} is now kept as {}", options_.writer, path.string(),
                      file.aside.string());
        }
    }
    if (!blocked_.empty()) {
        return Fail(fmt::format("{}; nothing is written over it until it can be", errors));
    }
    return true;
}

// Moves the current file to the backup and the temporary file into its place. If the second rename
// fails, promotionPending_ stays set; the next try finds no current file, skips the first rename
// and leaves the backup alone.
bool AtomicFile::Promote()
{
    if (!blocked_.empty()) {
        return Fail("a damaged file is still in place");  // it must not be moved over the backup
    }
    std::string error;
    const std::filesystem::path tempPath = TempPath();
    if (fs_->Exists(path_) && !fs_->Rename(path_, BackupPath(), error)) {
        return Fail(fmt::format("{} cannot be moved to its backup: {}", path_.string(), error));
    }
    if (!fs_->Rename(tempPath, path_, error)) {
        return Fail(fmt::format("{} {}", tempPath.string(), error));
    }
    // Cleared before the sync, because the renames are done. If it stayed set after a failed sync,
    // a retry would move the good file to the backup and then find no temporary file.
    promotionPending_ = false;
    if (!fs_->SyncDirectory(Folder(), error)) {
        return Fail(error);
    }
    return true;
}

// With generation 7 in place and 6 as backup, a successful call leaves 8 in place and 7 as backup.
// On false, lastError_ holds the reason.
bool AtomicFile::Write(std::string_view payload)
{
    Expects(loaded_, "AtomicFile::Write before Load");
    lastError_.clear();
    // Damaged files come first because Promote refuses to run while one is blocked. The pending
    // copy comes before the renames that would push out its source.
    if (!RetryKeepingAside() || !KeepPendingCopy()) {
        return false;
    }
    // Has to happen before the new bytes are written: they use the same temporary name and would
    // overwrite what may be the newest state.
    if (promotionPending_ && !Promote()) {
        return false;
    }
    std::string error;
    if (!fs_->CreateDirectories(Folder(), error)) {
        return Fail(error);
    }
    // Counted before the write, so that a temporary file left by a failed step is never newer than the next one,
    // and a first write is newer than the file it replaces.
    EncodeInto(encoded_, options_.format, ++generation_, payload, kFormatVersion);
    const std::string& bytes = encoded_;
    const std::filesystem::path tempPath = TempPath();
    if (!fs_->WriteSynced(tempPath, bytes, error)) {
        std::string ignored;
        fs_->Remove(tempPath, ignored);  // an incomplete file of ours; the one in place is untouched
        return Fail(fmt::format("{} {}", tempPath.string(), error));
    }
    // If this fails, the old file still stands under its name, so no promotion is left pending and
    // the next call may overwrite the temporary file.
    if (fs_->Exists(path_) && !fs_->Rename(path_, BackupPath(), error)) {
        return Fail(fmt::format("{} {}", path_.string(), error));
    }
    // Between the two renames there is no file under the main name; a stop here leaves the
    // temporary one as the newest for Load to find.
    if (!fs_->Rename(tempPath, path_, error)) {
        // The new file is whole in the temporary place; loading finds it there.
        promotionPending_ = true;
        return Fail(fmt::format("{} {}", tempPath.string(), error));
    }
    // The new file is already in place when this reports failure. Calling again writes the state
    // once more under a higher generation.
    if (!fs_->SyncDirectory(Folder(), error)) {
        return Fail(fmt::format("written, but not yet safe on the disk: {}", error));
    }
    return true;
}

}  // namespace eng

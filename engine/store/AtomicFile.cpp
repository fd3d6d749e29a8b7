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
            c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        }
        tables[0][i] = c;
    }
    for (std::uint32_t i = 0; i < 256; ++i) {
        for (std::size_t t = 1; t < 8; ++t) {
            const std::uint32_t previous = tables[t - 1][i];
            tables[t][i] = (previous >> 8) ^ tables[0][previous & 0xFFu];
        }
    }
    return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

/// Reads the header field by field; any difference from what Encode writes fails it.
class HeaderReader {
public:
    explicit HeaderReader(std::string_view bytes) : bytes_(bytes) {}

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

constexpr std::string_view kDataKey = "\",\"data\":";
constexpr std::string_view kTrailer = "}\n";

}  // namespace

std::uint32_t AtomicFile::Crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    while (n >= 8) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + 4, 4);
        if constexpr (std::endian::native == std::endian::big) {
            low = __builtin_bswap32(low);
            high = __builtin_bswap32(high);
        }
        low ^= crc;
        crc = kCrcTables[7][low & 0xFFu] ^ kCrcTables[6][(low >> 8) & 0xFFu] ^ kCrcTables[5][(low >> 16) & 0xFFu] ^
              kCrcTables[4][low >> 24] ^ kCrcTables[3][high & 0xFFu] ^ kCrcTables[2][(high >> 8) & 0xFFu] ^
              kCrcTables[1][(high >> 16) & 0xFFu] ^ kCrcTables[0][high >> 24];
        p += 8;
        n -= 8;
    }
    while (n-- > 0) {
        crc = (crc >> 8) ^ kCrcTables[0][(crc ^ *p++) & 0xFFu];
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string AtomicFile::Encode(std::string_view format, std::uint64_t generation, std::string_view payload)
{
    std::string bytes =
        fmt::format(R"({{"format":"{}","version":{},"generation":{},"length":{},"crc32":"{:08x}","data":)", format,
                    kFormatVersion, generation, payload.size(), Crc32(payload));
    bytes.reserve(bytes.size() + payload.size() + kTrailer.size());
    bytes.append(payload);
    bytes.append(kTrailer);
    return bytes;
}

std::optional<AtomicFile::Decoded> AtomicFile::Decode(std::string_view format, std::string_view bytes,
                                                      std::string& reason)
{
    if (bytes.empty()) {
        reason = "the file is empty";
        return std::nullopt;
    }
    HeaderReader header(bytes);
    std::uint64_t version = 0;
    if (!header.Literal(R"({"format":")") || !header.Literal(format) || !header.Literal(R"(","version":)") ||
        !header.Number(version)) {
        reason = fmt::format("it is not a {} file, or its header is cut off", format);
        return std::nullopt;
    }
    if (version != static_cast<std::uint64_t>(kFormatVersion)) {
        reason = fmt::format("it has format version {}; this game reads version {}", version, kFormatVersion);
        return std::nullopt;
    }
    Decoded decoded;
    std::uint64_t length = 0;
    std::uint64_t crc = 0;
    const std::size_t crcStart = [&] {
        if (!header.Literal(R"(,"generation":)") || !header.Number(decoded.generation) ||
            !header.Literal(R"(,"length":)") || !header.Number(length) || !header.Literal(R"(,"crc32":")")) {
            return std::string_view::npos;
        }
        return header.Position();
    }();
    if (crcStart == std::string_view::npos || !header.Number(crc, 16) || header.Position() != crcStart + 8 ||
        !header.Literal(kDataKey)) {
        reason = "its header is damaged or cut off";
        return std::nullopt;
    }
    const std::size_t start = header.Position();
    const std::size_t available = bytes.size() - start;
    if (length > available) {
        reason = fmt::format("it is cut off ({} of {} data bytes)", available, length);
        return std::nullopt;
    }
    decoded.payload = bytes.substr(start, static_cast<std::size_t>(length));
    const std::string_view rest = bytes.substr(start + decoded.payload.size());
    if (rest != kTrailer && rest != kTrailer.substr(0, 1)) {
        reason = rest.size() < kTrailer.size() ? "it is cut off at its end"
                                               : fmt::format("it has {} unexpected bytes at its end", rest.size());
        return std::nullopt;
    }
    if (Crc32(decoded.payload) != static_cast<std::uint32_t>(crc)) {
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
    Expects(std::all_of(options_.format.begin(), options_.format.end(),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }),
            "AtomicFile format names use letters, digits and dashes");
}

std::filesystem::path AtomicFile::BackupPath() const
{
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
    return fs_->Exists(path_) || fs_->Exists(BackupPath()) || fs_->Exists(TempPath());
}

AtomicFile::LoadStatus AtomicFile::Load(const Accept& accept)
{
    loaded_ = true;
    promotionPending_ = false;
    blocked_.clear();

    const std::filesystem::path tempPath = TempPath();
    const std::pair<std::filesystem::path, const char*> places[] = {
        {path_, "file"}, {BackupPath(), "backup"}, {tempPath, "temporary file"}};
    std::vector<Candidate> valid;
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
            KeepAside(place, what, reason);
            continue;
        }
        candidate.bytes = std::move(*bytes);
        std::optional<Decoded> decoded = Decode(options_.format, candidate.bytes, reason);
        if (!decoded) {
            KeepAside(place, what, reason);
            continue;
        }
        candidate.generation = decoded->generation;
        candidate.payloadOffset = static_cast<std::size_t>(decoded->payload.data() - candidate.bytes.data());
        candidate.payloadLength = decoded->payload.size();
        generation_ = std::max(generation_, decoded->generation);
        valid.push_back(std::move(candidate));
    }
    if (!anyPresent) {
        return LoadStatus::Missing;
    }

    // Newest first; on equal generations the file in place wins over its backup, and both over the temporary file.
    std::stable_sort(valid.begin(), valid.end(),
                     [](const Candidate& a, const Candidate& b) { return a.generation > b.generation; });
    for (const Candidate& candidate : valid) {
        const std::string_view payload =
            std::string_view(candidate.bytes).substr(candidate.payloadOffset, candidate.payloadLength);
        std::string reason;
        if (!accept(payload, reason)) {
            KeepAside(candidate.path, candidate.what, reason);
            continue;
        }
        if (candidate.path == tempPath) {
            // The last write stopped between writing the new file and renaming it into place: finish it, so that
            // the next write cannot truncate the only copy of this state.
            log::Warn("[{}] Finishing an interrupted write: {} is the newest", options_.writer, tempPath.string());
            promotionPending_ = true;
            Promote();
        } else if (candidate.path != path_) {
            log::Warn("[{}] {} is missing or older than its backup; loaded {}", options_.writer, path_.string(),
                      candidate.path.string());
        }
        return LoadStatus::Loaded;
    }
    return LoadStatus::Unreadable;
}

void AtomicFile::KeepAside(const std::filesystem::path& path, const std::string& what, const std::string& reason)
{
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = std::filesystem::path(path_).concat(fmt::format(".damaged-{}", n));
        if (fs_->Exists(aside)) {
            continue;
        }
        std::string error;
        if (!fs_->Rename(path, aside, error)) {
            log::Error(
                "[{}] The {} {} cannot be used ({}) and could not be kept aside ({}); nothing is written "
                "until it can be",
                options_.writer, what, path.string(), reason, error);
            blocked_.push_back(path);
            return;
        }
        log::Error("[{}] The {} {} cannot be used ({}); it is kept as {}", options_.writer, what, path.string(), reason,
                   aside.string());
        return;
    }
    log::Error("[{}] The {} {} cannot be used ({}) and there is no free name to keep it aside; nothing is written",
               options_.writer, what, path.string(), reason);
    blocked_.push_back(path);
}

bool AtomicFile::RetryKeepingAside()
{
    std::vector<std::filesystem::path> stillBlocked;
    std::swap(stillBlocked, blocked_);
    for (const std::filesystem::path& path : stillBlocked) {
        if (fs_->Exists(path)) {
            KeepAside(path, "damaged file", "found damaged when loading");
        }
    }
    return blocked_.empty();
}

bool AtomicFile::Promote()
{
    if (!blocked_.empty()) {
        return false;  // a damaged file still in place must not be moved over the backup
    }
    std::string error;
    const std::filesystem::path tempPath = TempPath();
    if (fs_->Exists(path_) && !fs_->Rename(path_, BackupPath(), error)) {
        log::Error("[{}] {} cannot be moved to its backup: {}", options_.writer, path_.string(), error);
        return false;
    }
    if (!fs_->Rename(tempPath, path_, error)) {
        log::Error("[{}] {} {}", options_.writer, tempPath.string(), error);
        return false;
    }
    promotionPending_ = false;
    if (!fs_->SyncDirectory(Folder(), error)) {
        log::Error("[{}] {}", options_.writer, error);
        return false;
    }
    return true;
}

bool AtomicFile::Write(std::string_view payload)
{
    Expects(loaded_, "AtomicFile::Write before Load");
    if (!RetryKeepingAside()) {
        return false;
    }
    if (promotionPending_ && !Promote()) {
        return false;
    }
    std::string error;
    if (!fs_->CreateDirectories(Folder(), error)) {
        log::Error("[{}] Not written: {}", options_.writer, error);
        return false;
    }
    // Counted before the write, so that a temporary file left by a failed step is never newer than the next one.
    const std::string bytes = Encode(options_.format, ++generation_, payload);
    const std::filesystem::path tempPath = TempPath();
    if (!fs_->WriteSynced(tempPath, bytes, error)) {
        log::Error("[{}] Not written: {} {}", options_.writer, tempPath.string(), error);
        std::string ignored;
        fs_->Remove(tempPath, ignored);  // an incomplete file of ours; the one in place is untouched
        return false;
    }
    if (fs_->Exists(path_) && !fs_->Rename(path_, BackupPath(), error)) {
        log::Error("[{}] Not written: {} {}", options_.writer, path_.string(), error);
        return false;
    }
    if (!fs_->Rename(tempPath, path_, error)) {
        log::Error("[{}] Not written: {} {}", options_.writer, tempPath.string(), error);
        // The new file is whole in the temporary place; loading finds it there.
        promotionPending_ = true;
        return false;
    }
    if (!fs_->SyncDirectory(Folder(), error)) {
        log::Error("[{}] Written, but not yet safe on the disk: {}", options_.writer, error);
        return false;
    }
    return true;
}

}  // namespace eng

/*
 * Reads, writes, deletes and names files under the user's data folder. Each operation resolves its
 * name through GetLocalFilePath, so checking, reading and writing agree on the folder. The byte
 * overload of SaveToFile ends in the text one, and OpenFile reads through LoadFile, so each
 * direction has one place that touches the disk. Nothing is kept between calls; the folder is
 * worked out anew each time.
 */
#include "game/framework/save/FileUtils.h"

#include "engine/core/Log.h"
#include "engine/data/JsonParse.h"
#include "engine/scene/Engine.h"
#include "engine/store/DataFolder.h"
#include "engine/store/RealFileSystem.h"

#include <fmt/format.h>

namespace EntitySaveSystem::Util {
namespace {

/// Larger files are not read whole into memory.
constexpr std::size_t kMaxReadBytes = 256u * 1024u * 1024u;

}  // namespace

std::filesystem::path FileUtils::GetLocalFilePath(std::string_view fileName)
{
    // The folder the runner was given (--save-dir) when a game is running, else the default one.
    const eng::Engine* engine = eng::Engine::Current();
    const eng::UserDataLocation* location = engine != nullptr ? engine->FindService<eng::UserDataLocation>() : nullptr;
    const std::filesystem::path folder =
        location != nullptr && !location->folder.empty() ? location->folder : eng::UserDataFolder();
    // Joining with an absolute path drops the folder, which is how an absolute name passes through
    // unchanged.
    return folder / std::filesystem::path(fileName);
}

bool FileUtils::FileExists(std::string_view fileName)
{
    std::error_code ec;
    // With an error code a failed lookup gives false instead of throwing; a directory of that name
    // gives false too.
    return std::filesystem::is_regular_file(GetLocalFilePath(fileName), ec);
}

bool FileUtils::DeleteFile(std::string_view fileName)
{
    std::error_code ec;
    return std::filesystem::remove(GetLocalFilePath(fileName), ec);
}

std::string FileUtils::ProgressiveName(std::string_view fileName, int counter)
{
    // Every dot-separated part but the last, joined by dots again, then the counter, then "." and the last part.
    const std::size_t lastDot = fileName.rfind('.');
    // "a.b.txt" splits into "a.b" and "txt", so counter 3 gives "a.b0003.txt". Without a dot the
    // head is empty: "log", 0 gives "0000.log".
    const std::string_view head = lastDot == std::string_view::npos ? std::string_view() : fileName.substr(0, lastDot);
    const std::string_view last = lastDot == std::string_view::npos ? fileName : fileName.substr(lastDot + 1);
    return fmt::format("{}{:04}.{}", head, counter, last);
}

bool FileUtils::SaveToFile(std::string_view fileName, std::string_view content, bool progressiveFilename)
{
    std::string name(fileName);
    for (int counter = 0; progressiveFilename && FileExists(name); ++counter) {
        // Built from the name first asked for, not from the last try, so the counters do not pile
        // up in the name.
        name = ProgressiveName(fileName, counter);
    }
    const std::filesystem::path path = GetLocalFilePath(name);
    // The temporary file lies beside its target ("log.txt.tmp"), so the rename stays within one
    // folder.
    const std::filesystem::path temp = std::filesystem::path(path).concat(".tmp");
    eng::FileSystem& fs = *eng::RealFileSystem::Instance();
    std::string error;
    // The steps stop at the first failure, so the target is touched only once the new content is
    // fully written.
    if (!fs.CreateDirectories(path.parent_path(), error) || !fs.WriteSynced(temp, content, error) ||
        !fs.Rename(temp, path, error)) {
        eng::log::Error("[FileUtils] {} not written: {}", path.string(), error);
        std::string ignored;
        fs.Remove(temp, ignored);
        return false;
    }
    return true;
}

bool FileUtils::SaveToFile(std::string_view fileName, const std::vector<std::uint8_t>& content,
                           bool progressiveFilename)
{
    const std::string_view bytes(reinterpret_cast<const char*>(content.data()), content.size());
    return SaveToFile(fileName, bytes, progressiveFilename);
}

std::vector<std::uint8_t> FileUtils::OpenFile(std::string_view fileName)
{
    const std::string text = LoadFile(fileName);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string FileUtils::LoadFile(std::string_view fileName)
{
    const std::filesystem::path path = GetLocalFilePath(fileName);
    // A missing file is an ordinary case and gives an empty text without a log entry; only a file
    // that exists but cannot be read is logged.
    if (!FileExists(fileName)) {
        return {};
    }
    std::optional<std::string> text = eng::data::ReadTextFile(path, kMaxReadBytes);
    if (!text || text->size() > kMaxReadBytes) {
        eng::log::Error("[FileUtils] {} cannot be read{}", path.string(),
                        text ? fmt::format(" (larger than {} bytes)", kMaxReadBytes) : "");
        return {};
    }
    return std::move(*text);
}

}  // namespace EntitySaveSystem::Util

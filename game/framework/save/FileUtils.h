#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace EntitySaveSystem::Util {

/// File helpers in the user's data folder: the one the runner was given (eng::UserDataLocation), else the default
/// (eng::UserDataFolder). Names are relative to that folder; an absolute
/// path is used as it is. Nothing in the game calls them.
class FileUtils {
public:
    /// The data folder joined with the file name.
    static std::filesystem::path GetLocalFilePath(std::string_view fileName);
    static bool FileExists(std::string_view fileName);
    /// True when the file existed and was deleted.
    static bool DeleteFile(std::string_view fileName);

    /// Writes the whole content (text as UTF-8, or bytes) and flushes it. Without `progressiveFilename` an existing
    /// file is replaced; with it, a free name is taken: "log.txt" becomes "log0000.txt", then "log0001.txt", and so
    /// on. The file is replaced in one step (a temporary file renamed over it), so a crash never leaves it empty.
    /// False, with an error logged, when the file could not be written.
    static bool SaveToFile(std::string_view fileName, std::string_view content, bool progressiveFilename = false);
    static bool SaveToFile(std::string_view fileName, const std::vector<std::uint8_t>& content,
                           bool progressiveFilename = false);

    /// The whole file as bytes; empty when it does not exist or cannot be read.
    static std::vector<std::uint8_t> OpenFile(std::string_view fileName);
    /// The whole file as text; empty when it does not exist or cannot be read.
    static std::string LoadFile(std::string_view fileName);

    /// The name tried for `fileName` after `counter` names were taken: "log.txt", 0 gives "log0000.txt".
    static std::string ProgressiveName(std::string_view fileName, int counter);
};

}  // namespace EntitySaveSystem::Util

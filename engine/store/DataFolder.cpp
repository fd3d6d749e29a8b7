/*
 * UserDataFolder reads the environment and hands it to UserDataFolderFor, which decides from its
 * arguments alone and never looks at the disk, so the folder may not exist yet.
 */
#include "engine/store/DataFolder.h"

#include <cstdlib>

namespace eng {
namespace {

constexpr const char* kFolderName = "quorvale";

bool IsSet(const char* value)
{
    return value != nullptr && value[0] != '\0';
}

}  // namespace

std::filesystem::path UserDataFolderFor(const std::filesystem::path& overridePath, const char* xdgDataHome,
                                        const char* home)
{
    if (!overridePath.empty()) {
        return overridePath;
    }
    // IsSet must come first, as a path cannot be built from null. A relative "data" falls through
    // to the home folder; "/data" gives "/data/quorvale".
    if (IsSet(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / kFolderName;
    }
    if (IsSet(home)) {
        return std::filesystem::path(home) / ".local" / "share" / kFolderName;
    }
    return std::filesystem::path(kFolderName);
}

std::filesystem::path UserDataFolder(const std::filesystem::path& overridePath)
{
    return UserDataFolderFor(overridePath, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace eng

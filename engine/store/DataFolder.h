#pragma once

#include <filesystem>

namespace eng {

/// The folder that holds the save and settings files: `overridePath` when it is not empty (the runners'
/// --save-dir), else $XDG_DATA_HOME/quorvale, else ~/.local/share/quorvale.
std::filesystem::path UserDataFolder(const std::filesystem::path& overridePath = {});

/// The same rule with the environment given: null or empty for an unset variable. A relative $XDG_DATA_HOME is
/// ignored, as the XDG rules say; with no home either, the folder is "quorvale" in the working folder.
/// The data folder a runner settled on (its --save-dir, or the default), kept as an engine service so that code
/// writing its own files beside the save finds the same folder.
struct UserDataLocation {
    std::filesystem::path folder;
};

std::filesystem::path UserDataFolderFor(const std::filesystem::path& overridePath, const char* xdgDataHome,
                                        const char* home);

}  // namespace eng

#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Archive helpers that the game keeps as a stub: every operation does nothing, and nothing calls them.
class ZipUtil {
public:
    static void Unzip(std::string_view /*zipFilePath*/, std::string_view /*location*/) {}
    static void Zip(std::string_view /*zipFileName*/, const std::vector<std::string>& /*files*/) {}
    /// Returns nothing.
    static void ZipDirectoryContents(std::string_view /*zipFileName*/, std::string_view /*directoryPath*/) {}
};

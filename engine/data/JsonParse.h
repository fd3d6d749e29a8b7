#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng::data {

/// Bounds on outside JSON (data files, saves, settings, remote values), checked before parsing so that a huge or
/// deeply nested file is refused instead of exhausting memory or the stack.
struct JsonLimits {
    std::size_t maxBytes = 64u * 1024u * 1024u;
    int maxDepth = 200;
};

struct JsonResult {
    std::optional<nlohmann::json> value;
    std::string error;  ///< why the text was refused; empty on success
    explicit operator bool() const { return value.has_value(); }
};

/// Parses text, refusing it with a reason when it breaks the limits or is not JSON. Never throws.
JsonResult ParseJson(std::string_view text, const JsonLimits& limits = {});

/// Reads and parses a file; the error names the file.
JsonResult ReadJsonFile(const std::filesystem::path& path, const JsonLimits& limits = {});

/// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace eng::data

/*
 * Loads JSON from text or a file under limits on size and nesting, and reports failure as an error
 * string in the result instead of throwing for malformed input. A file is read whole by
 * ReadTextFile, then handed to ParseJson, which checks both limits before the parser builds
 * anything. ReadJsonFile puts the path in front of whichever error comes back.
 */
#include "engine/data/JsonParse.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace eng::data {
namespace {

/// Deepest nesting of arrays and objects, ignoring brackets inside strings; stops counting past the limit.
int NestingDepth(std::string_view text, int limit)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets after it are still ignored.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // With a limit of 2, "[[[" returns 3 at the third bracket; the caller needs to know
            // only that the limit was passed.
            if (deepest > limit) {
                return deepest;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

JsonResult ParseJson(std::string_view text, const JsonLimits& limits)
{
    JsonResult result;
    if (text.size() > limits.maxBytes) {
        result.error = fmt::format("too large ({} bytes, at most {})", text.size(), limits.maxBytes);
        return result;
    }
    if (NestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        result.error = fmt::format("nested deeper than {} levels", limits.maxDepth);
        return result;
    }
    // With exceptions off, a syntax error gives a discarded value, which says nothing about the
    // position.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        // Parse again with exceptions only to learn where it failed; the text is known to be bounded.
        try {
            const nlohmann::json unexpected = nlohmann::json::parse(text.begin(), text.end());
            (void)unexpected;
            result.error = "not valid JSON";
        } catch (const nlohmann::json::parse_error& e) {
            result.error = fmt::format("not valid JSON at byte {}", e.byte);
        } catch (const nlohmann::json::out_of_range&) {
            result.error = "not valid JSON: a number out of range";  // such as 1e400, thrown as its own kind
        } catch (const nlohmann::json::exception&) {
            result.error = "not valid JSON";
        }
        return result;
    }
    result.value = std::move(parsed);
    return result;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    std::error_code ec;
    // This fails for a missing path, among others, and the error code keeps it from throwing.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Read one byte past the limit so that a file grown since file_size() is still recognised as too large.
    const std::size_t toRead = static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes + 1));
    std::string text(toRead, '\0');
    in.read(text.data(), static_cast<std::streamsize>(toRead));
    // Drops the unread tail if the file shrank after its size was taken. Such a short read sets
    // eof and fail but not bad, so the text is still returned.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

JsonResult ReadJsonFile(const std::filesystem::path& path, const JsonLimits& limits)
{
    JsonResult result;
    std::optional<std::string> text = ReadTextFile(path, limits.maxBytes);
    if (!text) {
        result.error = fmt::format("{}: cannot be read", path.string());
        return result;
    }
    result = ParseJson(*text, limits);
    // A failed parse gets the path in front, as in "a.json: not valid JSON at byte 7".
    if (!result) {
        result.error = fmt::format("{}: {}", path.string(), result.error);
    }
    return result;
}

}  // namespace eng::data

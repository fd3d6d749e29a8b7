#include "engine/data/Records.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace eng::data {
namespace {

/// The top-level keys in the order the text lists them, and those listed more than once. The text has already
/// been parsed within the limits, so parsing it again is bounded; nothing below the top level is kept.
void CollectIds(std::string_view text, std::vector<std::string>& ids, std::vector<std::string>& repeated)
{
    using Event = nlohmann::json::parse_event_t;
    auto onEvent = [&](int depth, Event event, nlohmann::json& parsed) {
        if (event == Event::key && depth == 1) {
            const auto& id = parsed.get_ref<const std::string&>();
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
                ids.push_back(id);
            } else if (std::find(repeated.begin(), repeated.end(), id) == repeated.end()) {
                repeated.push_back(id);
            }
        }
        return depth == 0 && event != Event::key;  // keep nothing below the top: only the keys are wanted here
    };
    const nlohmann::json skeleton =
        nlohmann::json::parse(text.begin(), text.end(), onEvent, /*allow_exceptions=*/false);
}

}  // namespace

std::optional<RecordFile> ParseRecordFile(std::string_view text, const std::string& source, Diagnostics& diagnostics,
                                          const JsonLimits& limits)
{
    JsonResult parsed = ParseJson(text, limits);
    if (!parsed) {
        diagnostics.Error(Location{source, {}, {}}, parsed.error);
        return std::nullopt;
    }
    if (!parsed.value->is_object()) {
        diagnostics.Error(Location{source, {}, {}}, fmt::format("expected an object of records keyed by id, got {}",
                                                                detail::Shown(*parsed.value)));
        return std::nullopt;
    }
    RecordFile file{std::move(*parsed.value), {}};
    std::vector<std::string> repeated;
    CollectIds(text, file.ids, repeated);
    for (const std::string& id : repeated) {
        // The parser keeps the last of several values under one key; the earlier ones are lost.
        diagnostics.Error(Location{source, id, {}}, "listed more than once; only the last one is used");
    }
    return file;
}

std::optional<RecordFile> ReadRecordFile(const std::filesystem::path& path, Diagnostics& diagnostics,
                                         const JsonLimits& limits)
{
    const std::string source = path.string();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        diagnostics.Error(Location{source, {}, {}}, "no such file");
        return std::nullopt;
    }
    std::optional<std::string> text = ReadTextFile(path, limits.maxBytes);
    if (!text) {
        diagnostics.Error(Location{source, {}, {}}, "cannot be read");
        return std::nullopt;
    }
    return ParseRecordFile(*text, source, diagnostics, limits);
}

}  // namespace eng::data

/*
 * Implements the untemplated half of the JSON reader: tracking which keys of an object were asked
 * for, and wording the errors. A visitor call in the header goes through Claim, which records the
 * key and looks it up; once Describe has returned, WarnUnknownKeys compares the object's keys with
 * that record. The detail functions turn a rejected value into a message at the context's current
 * field path, so they have to run while the scopes for that field are still open.
 */
#include "engine/data/JsonReader.h"

#include <fmt/format.h>

#include <algorithm>

namespace eng::data {

JsonReader::JsonReader(const nlohmann::json& object, ReadContext& context) : object_(object), context_(context) {}

const nlohmann::json* JsonReader::Claim(std::string_view key)
{
    // Recorded before the lookup, so a field counts as known whatever the object holds.
    claimed_.emplace_back(key);
    if (!object_.is_object()) {
        return nullptr;
    }
    const auto found = object_.find(key);
    // The pointer leads into the caller's JSON, which has to outlive the reader.
    return found == object_.end() ? nullptr : &*found;
}

void JsonReader::WarnUnknownKeys() const
{
    // Iterating an array here would report its indices as unknown keys.
    if (!object_.is_object()) {
        return;
    }
    for (const auto& [key, value] : object_.items()) {
        if (std::find(claimed_.begin(), claimed_.end(), key) == claimed_.end()) {
            context_.Warn(key, "unknown key, ignored (misspelt?)");
        }
    }
}

namespace detail {
namespace {

/// Never throws: a string cut for a message may end inside a UTF-8 sequence.
std::string Dumped(const nlohmann::json& json)
{
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string Shown(const nlohmann::json& json)
{
    constexpr std::size_t kLongest = 40;  // characters of a string value quoted in a message
    switch (json.type()) {
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string: {
            const auto& text = json.get_ref<const std::string&>();
            if (text.size() > kLongest) {
                // The dots follow the closing quote, so a 50-byte string appears as its first 40
                // bytes, quoted, then "...".
                return Dumped(nlohmann::json(text.substr(0, kLongest))) + "...";
            }
            return Dumped(json);
        }
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::boolean:
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return Dumped(json);
        case nlohmann::json::value_t::binary:
        case nlohmann::json::value_t::discarded:
            return "an unreadable value";
    }
    return "an unreadable value";
}

void ReportWrongKind(ReadContext& context, std::string_view expected, const nlohmann::json& got)
{
    context.Error(fmt::format("expected {}, got {}", expected, Shown(got)));
}

// The bounds have different signedness so that one signature covers both the int64 minimum and the
// uint64 maximum. Reading 300 into a std::uint8_t gives "out of range: 300 (from 0 to 255)".
void ReportOutOfRange(ReadContext& context, const nlohmann::json& got, std::intmax_t lowest, std::uintmax_t highest)
{
    context.Error(fmt::format("out of range: {} (from {} to {})", Shown(got), lowest, highest));
}

void ReportUnboundReferences(ReadContext& context)
{
    for (const PendingReference& reference : context.TakeReferences()) {
        // Goes straight to the diagnostics with the stored location, since context.Error would use
        // the field path as it stands now.
        context.GetDiagnostics().Error(reference.where,
                                       fmt::format("reference \"{}\" cannot be bound here: only scenes and templates "
                                                   "refer to objects",
                                                   reference.path));
    }
}

}  // namespace detail
}  // namespace eng::data

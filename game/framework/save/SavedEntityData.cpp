/*
 * Stores an entity's named values and converts them when a reader asks for another kind than the
 * stored one. Convert picks its rule from the pair of kinds, and the helpers above it handle the
 * cases that round, overflow or fail. SerializedJson parses a stored text as JSON, and JsonText
 * produces such text. A value that cannot be read is logged through WarnUnreadable and comes back
 * as nullopt, while the bag stays as it was.
 */
#include "game/framework/save/SavedEntityData.h"

#include "engine/core/Log.h"
#include "engine/data/JsonParse.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace EntitySaveSystem {
namespace {

std::string_view KindName(const SavedEntityData::Value& value)
{
    // The order must follow the alternatives of Value, since index() picks the name; a new kind
    // needs its name at the same place.
    constexpr std::string_view names[] = {"bool", "int", "float", "double", "text"};
    return names[value.index()];
}

template <class T>
constexpr std::string_view KindName()
{
    if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else {
        return "text";
    }
}

/// Nearest int, ties to even (2.5 gives 2, 3.5 gives 4); nullopt for NaN, infinities and numbers beyond the range.
/// Worked out without the floating-point environment, whose rounding mode a library could have changed.
std::optional<int> RoundHalfToEven(double x)
{
    if (!std::isfinite(x)) {
        return std::nullopt;
    }
    double whole = std::floor(x);
    const double fraction = x - whole;  // exact for every double
    // For 3.5 the floor 3 is odd, so it goes up to 4; for 2.5 the floor 2 stays. For -2.5 the
    // floor is -3 and fmod gives -1, so the test against zero also catches negative odd numbers,
    // and the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    // Checked after rounding: 2147483647.4 gives 2147483647 and passes, while 2147483647.5 rounds
    // up to 2147483648 and is refused.
    if (whole < static_cast<double>(std::numeric_limits<int>::min()) ||
        whole > static_cast<double>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

/// Narrowing as IEEE rounds it: beyond the largest float by half a step or more becomes an infinity (a plain cast
/// is undefined there).
float ToFloat(double x)
{
    constexpr float kLargest = std::numeric_limits<float>::max();
    // NaN and the infinities take the plain cast too, which keeps them as they are.
    if (!std::isfinite(x) || std::abs(x) <= static_cast<double>(kLargest)) {
        return static_cast<float>(x);
    }
    // The largest float is 2^128 - 2^104, so this is the midpoint between it and 2^128. Below the
    // midpoint the result is the largest float; from the midpoint on it is an infinity.
    const double overflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    const float magnitude = std::abs(x) < overflow ? kLargest : std::numeric_limits<float>::infinity();
    return x < 0 ? -magnitude : magnitude;
}

std::string_view Trim(std::string_view text)
{
    // std::isspace is undefined for negative values, so a byte above 127 has to be made unsigned
    // first.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

/// Parses the whole text (surrounding spaces allowed, a leading '+' too) as a number of kind T.
template <class T>
std::optional<T> ParseNumber(std::string_view text)
{
    text = Trim(text);
    // std::from_chars takes no leading '+', so it is dropped here. In "+-5" it stays, so that the
    // text fails instead of being read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    T value{};
    const char* end = text.data() + text.size();
    auto [next, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be used up: "12abc" fails, and so does "3.5" read as an int, as
    // parsing stops at the dot. Empty text and numbers out of range fail as well.
    if (ec != std::errc() || next != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view text)
{
    text = Trim(text);
    auto equals = [text](std::string_view word) {
        // Only the text is lowered, so `word` must be given in lower case. " TRUE " matches
        // "true", while "1" matches neither word and gives nullopt.
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (equals("true")) {
        return true;
    }
    if (equals("false")) {
        return false;
    }
    return std::nullopt;
}

}  // namespace

void SavedEntityData::Store(std::string_view key, Value value)
{
    // The lookup works on the view itself; a string is made only for a new key. An existing key
    // may change its kind, say from int to text.
    auto it = data.find(key);
    if (it == data.end()) {
        data.emplace(std::string(key), std::move(value));
        return;
    }
    it->second = std::move(value);
}

template <SavedKind T>
std::optional<T> SavedEntityData::Convert(std::string_view key, const Value& value)
{
    std::optional<T> converted = std::visit(
        [](const auto& v) -> std::optional<T> {
            using S = std::decay_t<decltype(v)>;
            // The order of the branches matters: equal kinds and texts are dealt with first, so
            // the later ones see only bools and numbers.
            if constexpr (std::is_same_v<S, T>) {
                return v;
            } else if constexpr (std::is_same_v<T, std::string>) {
                if constexpr (std::is_same_v<S, bool>) {
                    return std::string(v ? "true" : "false");
                } else {
                    // A float is formatted as a float: 0.1f gives "0.1", where going through
                    // double would give "0.10000000149011612".
                    return fmt::format("{}", v);  // the shortest digits that read back the same number
                }
            } else if constexpr (std::is_same_v<S, std::string>) {
                if constexpr (std::is_same_v<T, bool>) {
                    return ParseBool(v);
                } else {
                    return ParseNumber<T>(v);
                }
            } else if constexpr (std::is_same_v<T, bool>) {
                // No rounding takes place, so 0.25 is true although it would read as 0 when asked
                // for as an int.
                return v != S{0};  // NaN is non-zero
            } else if constexpr (std::is_same_v<S, bool>) {
                return static_cast<T>(v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, int>) {
                return RoundHalfToEven(static_cast<double>(v));
            } else if constexpr (std::is_same_v<T, float>) {
                // Going through double is exact for an int, so rounding happens once: 16777217
                // becomes 16777216.
                return ToFloat(static_cast<double>(v));
            } else {
                return static_cast<T>(v);  // int or float to double: exact
            }
        },
        value);
    if (!converted) {
        WarnUnreadable(key, fmt::format("its {} does not convert to {}", KindName(value), KindName<T>()));
    }
    return converted;
}

// The body of Convert is in this source file, so each kind that other files ask for must be
// instantiated here.
template std::optional<bool> SavedEntityData::Convert<bool>(std::string_view, const Value&);
template std::optional<int> SavedEntityData::Convert<int>(std::string_view, const Value&);
template std::optional<float> SavedEntityData::Convert<float>(std::string_view, const Value&);
template std::optional<double> SavedEntityData::Convert<double>(std::string_view, const Value&);
template std::optional<std::string> SavedEntityData::Convert<std::string>(std::string_view, const Value&);

std::string SavedEntityData::JsonText(const nlohmann::json& json)
{
    // Invalid UTF-8 in a text becomes U+FFFD instead of throwing out of a save.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> SavedEntityData::SerializedJson(std::string_view key) const
{
    auto it = data.find(key);
    const std::string* text = it == data.end() ? nullptr : std::get_if<std::string>(&it->second);
    // A missing key, a value of another kind and an empty text count as nothing stored and give
    // nullopt without a warning; only text that fails to parse is logged.
    if (text == nullptr || text->empty()) {
        return std::nullopt;
    }
    eng::data::JsonResult parsed = eng::data::ParseJson(*text);
    if (!parsed) {
        WarnUnreadable(key, parsed.error);
        return std::nullopt;
    }
    return std::move(*parsed.value);
}

void SavedEntityData::WarnUnreadable(std::string_view key, std::string_view why)
{
    eng::log::Warn("[SavedEntityData] \"{}\" cannot be read ({}); using the default", key, why);
}

}  // namespace EntitySaveSystem

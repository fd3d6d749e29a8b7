#pragma once

// Reads JSON into described values (Describe.h lists the customisations).
//
// Supported field types: bool, integers, float, double, std::string, enumerations (by number, or by name when
// they have an EnumNames table), glm vectors and glm::quat (arrays; a quat is [x, y, z, w]), std::vector,
// std::optional (null clears it), std::map<std::string, T>, described structs, and any type with a FromJson hook.
//
// Rules: a key that is absent leaves the field as it is (its default). A value that cannot be used (wrong kind,
// out of range, unknown enumeration name) is an error naming source, object and field, and leaves the field as it
// is; the other fields are still read. A std::vector, std::map, glm value or optional is taken whole or not at
// all, so a bad element keeps the whole field's default; a described struct is read field by field. A key no field
// claims is a warning. Nothing here throws for bad data, and the recursion follows the C++ types, so the depth of what
// is read is bounded by them and by the parser's limits.

#include "engine/data/Describe.h"
#include "engine/data/Diagnostics.h"
#include "engine/data/ReadContext.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::data {

/// Reads `json` into `value`, reporting through `context`. False when `value` was left as it was because the JSON
/// could not be used; a described struct that was an object reads true even when some of its fields were bad.
template <class T>
bool ReadJson(const nlohmann::json& json, T& value, ReadContext& context);

/// Reads a described value from a JSON object outside any scene (settings, the configuration editor, tests).
/// Reference fields cannot be bound here and are reported.
template <Described T>
Diagnostics ReadJson(const nlohmann::json& json, T& value, std::string source, std::string object = {});

/// The visitor a Describe member sees while reading: each call reads one key of the object into the field.
class JsonReader {
public:
    JsonReader(const nlohmann::json& object, ReadContext& context);

    template <class T>
    void operator()(std::string_view key, T& field)
    {
        const nlohmann::json* value = Claim(key);
        if (value == nullptr) {
            return;
        }
        auto scope = context_.EnterField(key);
        ReadJson(*value, field, context_);
    }

    /// Warns about each key of the object that no field claimed; called once, after Describe.
    void WarnUnknownKeys() const;

private:
    /// Marks the key as known and returns its value, or nullptr when the object does not have it.
    const nlohmann::json* Claim(std::string_view key);

    const nlohmann::json& object_;
    ReadContext& context_;
    std::vector<std::string> claimed_;
};

namespace detail {

/// The value as a message shows it: short scalars as written, containers by kind.
std::string Shown(const nlohmann::json& json);
void ReportWrongKind(ReadContext& context, std::string_view expected, const nlohmann::json& got);
void ReportOutOfRange(ReadContext& context, const nlohmann::json& got, std::intmax_t lowest, std::uintmax_t highest);
/// An error for each reference met where nothing binds them (records, settings); drops them.
void ReportUnboundReferences(ReadContext& context);

template <class E>
std::string JoinedNames()
{
    std::string joined;
    for (const auto& entry : NamesOf<E>()) {
        if (!joined.empty()) {
            joined += ", ";
        }
        joined += entry.second;
    }
    return joined;
}

template <Described T>
bool ReadDescribed(const nlohmann::json& json, T& value, ReadContext& context)
{
    if (!json.is_object()) {
        ReportWrongKind(context, "an object", json);
        return false;
    }
    JsonReader reader(json, context);
    value.Describe(reader);
    reader.WarnUnknownKeys();
    if constexpr (SelfValidating<T>) {
        value.Validate(context);
    }
    return true;
}

template <class T>
bool ReadInteger(const nlohmann::json& json, T& value, ReadContext& context)
{
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (!std::in_range<T>(number)) {
            ReportOutOfRange(context, json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
            return false;
        }
        value = static_cast<T>(number);
        return true;
    }
    if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if (!std::in_range<T>(number)) {
            ReportOutOfRange(context, json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
            return false;
        }
        value = static_cast<T>(number);
        return true;
    }
    ReportWrongKind(context, "an integer", json);
    return false;
}

template <class T>
bool ReadFloating(const nlohmann::json& json, T& value, ReadContext& context)
{
    if (!json.is_number()) {
        ReportWrongKind(context, "a number", json);
        return false;
    }
    const double number = json.get<double>();
    if (std::isfinite(number) && std::abs(number) > static_cast<double>(std::numeric_limits<T>::max())) {
        context.Error(
            fmt::format("out of range: {} (at most {} either way)", Shown(json), std::numeric_limits<T>::max()));
        return false;
    }
    value = static_cast<T>(number);
    return true;
}

template <class E>
bool ReadEnum(const nlohmann::json& json, E& value, ReadContext& context)
{
    using Underlying = std::underlying_type_t<E>;
    if constexpr (HasEnumNames<E>) {
        if (json.is_string()) {
            const auto& text = json.get_ref<const std::string&>();
            for (const auto& [entry, name] : NamesOf<E>()) {
                if (name == text) {
                    value = entry;
                    return true;
                }
            }
            context.Error(fmt::format("unknown name {} (one of: {})", Shown(json), JoinedNames<E>()));
            return false;
        }
        if (!json.is_number_integer()) {
            ReportWrongKind(context, "a name or a number", json);
            return false;
        }
        Underlying number{};
        if (!ReadInteger(json, number, context)) {
            return false;
        }
        for (const auto& entry : NamesOf<E>()) {
            if (static_cast<Underlying>(entry.first) == number) {
                value = entry.first;
                return true;
            }
        }
        context.Error(fmt::format("{} is not one of the values ({})", number, JoinedNames<E>()));
        return false;
    } else {
        if (!json.is_number_integer()) {
            ReportWrongKind(context, "a number", json);
            return false;
        }
        Underlying number{};
        if (!ReadInteger(json, number, context)) {
            return false;
        }
        value = static_cast<E>(number);
        return true;
    }
}

/// glm vectors and quaternions: a fixed number of numbers; taken whole or not at all.
template <class T>
bool ReadFixedArray(const nlohmann::json& json, T& value, std::size_t count, std::string_view shape,
                    ReadContext& context)
{
    if (!json.is_array() || json.size() != count) {
        ReportWrongKind(context, shape, json);
        return false;
    }
    T result = value;
    bool usable = true;
    for (std::size_t i = 0; i < count; ++i) {
        auto scope = context.EnterIndex(i);
        usable = ReadJson(json[i], result[static_cast<glm::length_t>(i)], context) && usable;
    }
    if (!usable) {
        return false;
    }
    value = result;
    return true;
}

/// [x, y, z, w], spelled out because glm's own index order depends on a configuration macro.
template <class T, glm::qualifier Q>
bool ReadQuat(const nlohmann::json& json, glm::qua<T, Q>& value, ReadContext& context)
{
    std::array<T, 4> parts = {value.x, value.y, value.z, value.w};
    if (!ReadFixedArray(json, parts, 4, "a rotation [x, y, z, w]", context)) {
        return false;
    }
    value.x = parts[0];
    value.y = parts[1];
    value.z = parts[2];
    value.w = parts[3];
    return true;
}

template <class T>
bool ReadVector(const nlohmann::json& json, T& value, ReadContext& context)
{
    using Element = typename T::value_type;
    if (!json.is_array()) {
        ReportWrongKind(context, "an array", json);
        return false;
    }
    // Elements are built in place and the buffer moved into the field, so references queued by them stay valid.
    T result(json.size());
    bool usable = true;
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto scope = context.EnterIndex(i);
        if constexpr (std::is_same_v<Element, bool>) {
            bool element = false;
            usable = ReadJson(json[i], element, context) && usable;
            result[i] = element;
        } else {
            usable = ReadJson(json[i], result[i], context) && usable;
        }
    }
    if (!usable) {
        return false;
    }
    value = std::move(result);
    return true;
}

template <class T>
bool ReadStringMap(const nlohmann::json& json, T& value, ReadContext& context)
{
    if (!json.is_object()) {
        ReportWrongKind(context, "an object", json);
        return false;
    }
    T result;
    bool usable = true;
    for (const auto& [key, item] : json.items()) {
        auto scope = context.EnterKey(key);
        usable = ReadJson(item, result[key], context) && usable;
    }
    if (!usable) {
        return false;
    }
    value = std::move(result);
    return true;
}

template <class T>
bool ReadOptional(const nlohmann::json& json, std::optional<T>& value, ReadContext& context)
{
    if (json.is_null()) {
        value.reset();
        return true;
    }
    if (value.has_value()) {
        return ReadJson(json, *value, context);
    }
    value.emplace();
    if (!ReadJson(json, *value, context)) {
        value.reset();
        return false;
    }
    return true;
}

template <class T>
bool ReadValue(const nlohmann::json& json, T& value, ReadContext& context)
{
    if constexpr (HasFromJson<T>) {
        return static_cast<bool>(FromJson(json, value, context));
    } else if constexpr (Described<T>) {
        return ReadDescribed(json, value, context);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            ReportWrongKind(context, "true or false", json);
            return false;
        }
        value = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, value, context);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloating(json, value, context);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            ReportWrongKind(context, "a string", json);
            return false;
        }
        value = json.get<std::string>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        return ReadEnum(json, value, context);
    } else if constexpr (IsGlmVec<T>::value) {
        static constexpr std::array<std::string_view, 5> kShapes = {"", "an array of 1 number", "an array of 2 numbers",
                                                                    "an array of 3 numbers", "an array of 4 numbers"};
        return ReadFixedArray(json, value, T::length(), kShapes[T::length()], context);
    } else if constexpr (IsGlmQuat<T>::value) {
        return ReadQuat(json, value, context);
    } else if constexpr (IsVector<T>::value) {
        return ReadVector(json, value, context);
    } else if constexpr (IsOptional<T>::value) {
        return ReadOptional(json, value, context);
    } else if constexpr (IsStringMap<T>::value) {
        return ReadStringMap(json, value, context);
    } else {
        static_assert(kAlwaysFalse<T>, "no way to read this type: give it a Describe member or a FromJson hook");
        return false;
    }
}

}  // namespace detail

template <class T>
bool ReadJson(const nlohmann::json& json, T& value, ReadContext& context)
{
    const std::size_t mark = context.ReferenceMark();
    if (detail::ReadValue(json, value, context)) {
        return true;
    }
    context.DropReferencesFrom(mark);  // they would point into a value that was thrown away
    return false;
}

template <Described T>
Diagnostics ReadJson(const nlohmann::json& json, T& value, std::string source, std::string object)
{
    Diagnostics diagnostics;
    ReadContext context(std::move(source), std::move(object), diagnostics);
    ReadJson(json, value, context);
    detail::ReportUnboundReferences(context);
    return diagnostics;
}

}  // namespace eng::data

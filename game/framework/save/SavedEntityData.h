#pragma once

#include "engine/core/Expects.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace EntitySaveSystem {

static_assert(sizeof(int) == 4, "saved ints are 32 bits");

/// A kind a bag value can hold.
template <class T>
concept SavedKind = std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, float> ||
    std::same_as<T, double> || std::same_as<T, std::string>;

/// One saved entity's bag of named values, shared by the listeners on that entity (their keys must not collide).
/// Reads never throw: a value of another kind is converted, and one that cannot be converted gives the default.
class SavedEntityData {
public:
    using Value = std::variant<bool, int, float, double, std::string>;

    bool HasKey(std::string_view key) const { return data.contains(key); }

    /// Adds the key, or replaces its value whatever kind that held.
    template <SavedKind T>
    void SetValue(std::string_view key, T value)
    {
        Store(key, Value(std::move(value)));
    }
    void SetValue(std::string_view key, const char* value) { SetValue(key, std::string(value)); }
    void SetValue(std::string_view key, std::string_view value) { SetValue(key, std::string(value)); }

    /// The default when the key is absent; the value when it is of kind T; otherwise the value converted: numbers
    /// numerically (to int rounded to the nearest, ties to even; out of range gives the default), a bool as 1 or 0,
    /// a number as a bool true when non-zero, a text parsed ("true"/"false", or a number); a number or bool read as
    /// a text gives its shortest exact digits ("true"/"false").
    template <SavedKind T>
    T GetValue(std::string_view key, const T& defaultValue) const
    {
        auto it = data.find(key);
        if (it == data.end()) {
            return defaultValue;
        }
        std::optional<T> converted = Convert<T>(key, it->second);
        return converted ? std::move(*converted) : defaultValue;
    }
    std::string GetValue(std::string_view key, const char* defaultValue) const
    {
        return GetValue<std::string>(key, std::string(defaultValue));
    }

    /// Stores the value's JSON text (enumerations as numbers, maps of text keys as objects); an empty optional, the
    /// null object, is stored as "{}".
    template <class T>
    void SetSerializedValue(std::string_view key, const T& value)
    {
        if constexpr (IsOptional<T>::value) {
            if (!value) {
                SetValue(key, std::string("{}"));
                return;
            }
            SetValue(key, JsonText(nlohmann::json(*value)));
        } else {
            SetValue(key, JsonText(nlohmann::json(value)));
        }
    }

    /// The value read from the stored JSON text. The default when the key is absent, holds another kind, holds an
    /// empty text, or holds a text that does not read as T. The text "{}" read as an object type gives a new object
    /// with default fields, not the default argument.
    template <class T>
    T GetSerializedValue(std::string_view key, const T& defaultValue) const
    {
        std::optional<nlohmann::json> json = SerializedJson(key);
        if (!json) {
            return defaultValue;
        }
        if constexpr (IsOptional<T>::value) {
            using Inner = typename T::value_type;
            std::optional<Inner> inner = ReadJson<Inner>(key, *json);
            return inner ? T(std::move(*inner)) : defaultValue;
        } else {
            std::optional<T> value = ReadJson<T>(key, *json);
            return value ? std::move(*value) : defaultValue;
        }
    }

    /// Key to value; ordered, so that the same bag always gives the same file.
    std::map<std::string, Value, std::less<>> data;

private:
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    template <class T>
    static constexpr bool kObjectType =
        std::is_class_v<T>&& std::is_default_constructible_v<T> && !std::is_same_v<T, std::string>;

    void Store(std::string_view key, Value value);
    template <SavedKind T>
    static std::optional<T> Convert(std::string_view key, const Value& value);

    static std::string JsonText(const nlohmann::json& json);
    /// The stored text parsed; nullopt when absent, of another kind, empty or not JSON (that one is logged).
    std::optional<nlohmann::json> SerializedJson(std::string_view key) const;
    static void WarnUnreadable(std::string_view key, std::string_view why);

    template <class T>
    static std::optional<T> ReadJson(std::string_view key, const nlohmann::json& json)
    {
        if constexpr (kObjectType<T>) {
            if (json.is_object() && json.empty()) {
                return T{};
            }
        }
        try {
            return json.get<T>();
        } catch (const eng::ProgrammingError&) {
            throw;
        } catch (const std::exception& e) {
            // Saves are outside input: a text that is no T is a damaged value, not a reason to stop the game.
            WarnUnreadable(key, e.what());
            return std::nullopt;
        }
    }
};

}  // namespace EntitySaveSystem

#pragma once

// Writes described values as JSON, the inverse of JsonReader: ReadJson(WriteJson(x)) gives x back for every
// supported type. Enumerations with an EnumNames table are written by name, others by number; a quat is
// [x, y, z, w]; an empty optional is null; types with a ToJson hook write themselves.

#include "engine/data/Describe.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace eng::data {

template <class T>
nlohmann::json WriteJson(const T& value);

/// The visitor a Describe member sees while writing: each call writes one field under its key.
class JsonWriter {
public:
    explicit JsonWriter(nlohmann::json& object) : object_(object) {}

    template <class T>
    void operator()(std::string_view key, const T& field)
    {
        object_[std::string(key)] = WriteJson(field);
    }

private:
    nlohmann::json& object_;
};

namespace detail {

template <class T>
nlohmann::json WriteValue(const T& value)
{
    if constexpr (HasToJson<T>) {
        return ToJson(value);
    } else if constexpr (Described<T>) {
        nlohmann::json object = nlohmann::json::object();
        JsonWriter writer(object);
        // Describe is one non-const member for reading and writing; the writer only reads the fields.
        const_cast<T&>(value).Describe(writer);
        return object;
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return nlohmann::json(value);
    } else if constexpr (std::is_enum_v<T>) {
        const std::string_view name = EnumName(value);
        if (!name.empty()) {
            return nlohmann::json(std::string(name));
        }
        return nlohmann::json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsGlmVec<T>::value) {
        nlohmann::json array = nlohmann::json::array();
        for (glm::length_t i = 0; i < T::length(); ++i) {
            array.push_back(WriteJson(value[i]));
        }
        return array;
    } else if constexpr (IsGlmQuat<T>::value) {
        return nlohmann::json::array({value.x, value.y, value.z, value.w});
    } else if constexpr (IsVector<T>::value) {
        nlohmann::json array = nlohmann::json::array();
        for (const typename T::value_type& element : value) {
            array.push_back(WriteJson(element));
        }
        return array;
    } else if constexpr (IsOptional<T>::value) {
        return value.has_value() ? WriteJson(*value) : nlohmann::json(nullptr);
    } else if constexpr (IsStringMap<T>::value) {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, item] : value) {
            object[key] = WriteJson(item);
        }
        return object;
    } else {
        static_assert(kAlwaysFalse<T>, "no way to write this type: give it a Describe member or a ToJson hook");
        return {};
    }
}

}  // namespace detail

/// The JSON form of any supported value; a described value becomes an object of its fields.
template <class T>
nlohmann::json WriteJson(const T& value)
{
    return detail::WriteValue(value);
}

}  // namespace eng::data

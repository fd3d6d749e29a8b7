#pragma once

// How a type opts into reading and writing (JsonReader.h, JsonWriter.h):
//
//   Fields, on records, settings and components; the names are the JSON keys, defaults stay in the initialisers:
//       template <class V> void Describe(V& v) { v("timeRiding", timeRiding); v("capacity", capacity); }
//   Optional self-check of a described type, run after its fields were read (a negative price, lists of
//   different lengths); it reports with context.Error("price", ...) and puts a rejected field back to a usable value:
//       void Validate(eng::data::ReadContext& context);
//
//   Names for an enumeration (otherwise it is read and written as its number); a free function beside the enum,
//   found by argument-dependent lookup:
//       constexpr std::array<std::pair<Colour, std::string_view>, 2> EnumNames(Colour*)
//       { return {{{Colour::Red, "Red"}, {Colour::Blue, "Blue"}}}; }
//
//   A type with its own JSON form (references to scene objects, anything the reader does not know), free
//   functions beside the type, found by argument-dependent lookup. FromJson returns false after reporting through
//   the context, and leaves `value` as it was. A reference field's hook queues itself with
//   context.DeferReference(path, bind) for the scene loader (ReadContext.h):
//       bool FromJson(const nlohmann::json& json, T& value, eng::data::ReadContext& context);
//       nlohmann::json ToJson(const T& value);

#include "engine/data/ReadContext.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng::data {

namespace detail {

struct AnyFieldVisitor {
    template <class T>
    void operator()(std::string_view, T&)
    {}
};

// Hide any same-named functions of the enclosing namespaces, so that the hooks are found by argument-dependent
// lookup only, beside their type.
void EnumNames() = delete;
void FromJson() = delete;
void ToJson() = delete;

template <class T>
concept HasEnumNames = std::is_enum_v<T> && requires
{
    EnumNames(static_cast<T*>(nullptr));
};

template <class T>
concept HasFromJson = requires(const nlohmann::json& json, T& value, ReadContext& context)
{
    {
        FromJson(json, value, context)
        } -> std::convertible_to<bool>;
};

template <class T>
concept HasToJson = requires(const T& value)
{
    {
        ToJson(value)
        } -> std::convertible_to<nlohmann::json>;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
struct IsGlmVec : std::false_type {};
template <glm::length_t L, class T, glm::qualifier Q>
struct IsGlmVec<glm::vec<L, T, Q>> : std::true_type {};

template <class T>
struct IsGlmQuat : std::false_type {};
template <class T, glm::qualifier Q>
struct IsGlmQuat<glm::qua<T, Q>> : std::true_type {};

template <class>
inline constexpr bool kAlwaysFalse = false;

template <HasEnumNames E>
constexpr auto NamesOf()
{
    return EnumNames(static_cast<E*>(nullptr));
}

}  // namespace detail

/// A record, settings struct or component that lists its fields with a Describe member.
template <class T>
concept Described = requires(T& value, detail::AnyFieldVisitor& visitor)
{
    value.Describe(visitor);
};

template <class T>
concept SelfValidating = requires(T& value, ReadContext& context)
{
    value.Validate(context);
};

/// The name of an enumeration value from its EnumNames table; empty when it has none or the value is not listed.
template <class E>
requires std::is_enum_v<E> std::string_view EnumName(E value)
{
    if constexpr (detail::HasEnumNames<E>) {
        for (const auto& [entry, name] : detail::NamesOf<E>()) {
            if (entry == value) {
                return name;
            }
        }
    }
    return {};
}

}  // namespace eng::data

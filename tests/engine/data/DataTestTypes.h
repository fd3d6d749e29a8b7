/*
 * Lists each record's fields to a visitor through one template, Describe, so the same list lets a
 * reader assign them and a writer collect them. The reader and writer tests then compare whole
 * records with the defaulted equality. A field added to a record must also be passed to the
 * visitor, or a changed value would be lost on the way through JSON and come back as the default.
 */
#pragma once

// Types shared by the data layer's tests: one record with a field of every supported kind.

#include "engine/data/Describe.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data_test {

enum class Colour { Red, Green, Blue };
// The pointer is never read; its type alone picks the name table for this enum.
constexpr std::array<std::pair<Colour, std::string_view>, 3> EnumNames(Colour*)
{
    return {{{Colour::Red, "Red"}, {Colour::Green, "Green"}, {Colour::Blue, "Blue"}}};
}

enum class Plain : std::uint8_t { First, Second };  // no names: read and written as its number

// Stays an aggregate: tests build it as offset, then capacity, so the member order matters.
struct Seat {
    glm::vec3 offset{0.0f, 1.0f, 0.0f};
    int capacity = 2;
    template <class V>
    void Describe(V& v)
    {
        v("offset", offset);
        v("capacity", capacity);
    }
    bool operator==(const Seat&) const = default;
};

// Scalar defaults are non-zero, so a field that was reset to zero can be told from one that kept
// its default.
struct Everything {
    bool open = true;
    int capacity = 3;
    std::uint8_t small = 7;
    std::int64_t big = 1;
    std::uint64_t huge = 2;
    float speed = 2.5f;
    double rate = 0.25;
    std::string name = "wheel";
    Colour colour = Colour::Green;
    Plain plain = Plain::Second;
    glm::vec2 size{1.0f, 2.0f};
    glm::vec3 position{1.0f, 2.0f, 3.0f};
    glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};
    glm::ivec2 cell{4, 5};
    // The constructor takes w first, so this is the identity rotation.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<int> prices{10, 20};
    std::vector<bool> flags{true};
    std::vector<std::vector<int>> grid;
    std::optional<float> limit;
    std::map<std::string, int> costs{{"gold", 1}};
    Seat seat;
    std::vector<Seat> seats;
    std::optional<Seat> spare;

    template <class V>
    void Describe(V& v)
    {
        v("open", open);
        v("capacity", capacity);
        v("small", small);
        v("big", big);
        v("huge", huge);
        v("speed", speed);
        v("rate", rate);
        v("name", name);
        v("colour", colour);
        v("plain", plain);
        v("size", size);
        v("position", position);
        v("tint", tint);
        v("cell", cell);
        v("rotation", rotation);
        v("prices", prices);
        v("flags", flags);
        v("grid", grid);
        v("limit", limit);
        v("costs", costs);
        v("seat", seat);
        v("seats", seats);
        v("spare", spare);
    }
    bool operator==(const Everything&) const = default;
};

}  // namespace data_test

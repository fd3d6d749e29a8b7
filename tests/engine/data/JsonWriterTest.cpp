/*
 * Writes values to JSON and reads them back, expecting an equal value and no diagnostics. Each
 * value goes through the reader twice, once from the JSON in memory and once after printing and
 * parsing, since printing could lose digits or escapes that the memory form keeps. The last test
 * looks at the written JSON itself, because a writer and a reader that share the same wrong layout
 * would still agree with each other.
 */
#include "engine/data/JsonWriter.h"

#include "engine/data/JsonParse.h"
#include "engine/data/JsonReader.h"
#include "tests/engine/data/DataTestTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using data_test::Colour;
using data_test::Everything;
using data_test::Plain;
using data_test::Seat;
using nlohmann::json;

// A value of type T read back from its written form, in memory and through text, equals the original.
template <class T>
void ExpectRoundTrip(const T& original)
{
    const json written = eng::data::WriteJson(original);
    SCOPED_TRACE(written.dump());
    // The list holds copies, so the parsed value outlives the temporary result it is taken from.
    for (const json& form : {written, *eng::data::ParseJson(written.dump()).value}) {
        eng::data::Diagnostics diagnostics;
        eng::data::ReadContext context("test", "", diagnostics);
        T read{};
        EXPECT_TRUE(eng::data::ReadJson(form, read, context));
        EXPECT_TRUE(diagnostics.Empty());
        EXPECT_TRUE(read == original);
    }
}

TEST(JsonWriterTest, EverySupportedTypeReadsBackAsItWasWritten)
{
    ExpectRoundTrip(true);
    ExpectRoundTrip(false);
    ExpectRoundTrip(std::numeric_limits<int>::min());
    ExpectRoundTrip(std::numeric_limits<int>::max());
    ExpectRoundTrip(std::numeric_limits<std::int64_t>::min());
    // Above the signed 64-bit maximum, so it has to be stored as an unsigned number.
    ExpectRoundTrip(std::numeric_limits<std::uint64_t>::max());
    ExpectRoundTrip(std::uint8_t{255});
    ExpectRoundTrip(std::int16_t{-32768});
    // 0.1 has no exact binary form; the text must carry enough digits to give back the same float.
    ExpectRoundTrip(0.1f);
    ExpectRoundTrip(-0.0f);
    ExpectRoundTrip(std::numeric_limits<float>::max());
    ExpectRoundTrip(std::numeric_limits<float>::denorm_min());
    ExpectRoundTrip(1.0 / 3.0);
    ExpectRoundTrip(std::numeric_limits<double>::lowest());
    ExpectRoundTrip(std::string());
    ExpectRoundTrip(std::string("Grand \"Wheel\"\n\u00e9\u20ac"));
    ExpectRoundTrip(Colour::Blue);
    ExpectRoundTrip(Plain::Second);
    ExpectRoundTrip(glm::vec2(-1.5f, 0.25f));
    ExpectRoundTrip(glm::vec3(1e-7f, 3.0f, -2.0f));
    ExpectRoundTrip(glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    ExpectRoundTrip(glm::ivec3(-1, 0, 7));
    ExpectRoundTrip(glm::quat(0.5f, -0.5f, 0.5f, -0.5f));
    ExpectRoundTrip(std::vector<int>{});
    ExpectRoundTrip(std::vector<bool>{true, false, true});
    ExpectRoundTrip(std::vector<std::string>{"a", "", "c"});
    ExpectRoundTrip(std::vector<std::vector<float>>{{}, {1.5f}});
    ExpectRoundTrip(std::optional<int>{});
    // Zero must stay apart from the empty optional above, which is written as null.
    ExpectRoundTrip(std::optional<int>{0});
    ExpectRoundTrip(std::map<std::string, double>{});
    ExpectRoundTrip(std::map<std::string, std::vector<int>>{{"", {1}}, {"gold", {2, 3}}});
    ExpectRoundTrip(Seat{{1.0f, 2.0f, 3.0f}, 9});
    ExpectRoundTrip(std::vector<Seat>{Seat{}, Seat{{0.0f, 0.0f, 1.0f}, 1}});
    ExpectRoundTrip(std::optional<Seat>{Seat{}});
}

TEST(JsonWriterTest, ARecordWithEveryFieldChangedReadsBackWhole)
{
    // Each field gets a value other than its default, so one left out of Describe would come back
    // as the default and break the equality. The assertion before the round trip needs just one
    // difference, so a new field has to be changed here by hand.
    Everything changed;
    changed.open = false;
    changed.capacity = -4;
    changed.small = 0;
    changed.big = std::numeric_limits<std::int64_t>::max();
    changed.huge = std::numeric_limits<std::uint64_t>::max();
    changed.speed = 0.3f;
    changed.rate = 1e-300;
    changed.name = "";
    changed.colour = Colour::Red;
    changed.plain = Plain::First;
    changed.size = {3.0f, 4.0f};
    changed.position = {-1.0f, -2.0f, -3.0f};
    changed.tint = {0.0f, 0.5f, 1.0f, 0.25f};
    changed.cell = {-8, 9};
    changed.rotation = glm::quat(0.0f, 0.0f, 1.0f, 0.0f);
    changed.prices = {};
    changed.flags = {false, false};
    changed.grid = {{1, 2}, {}, {3}};
    changed.limit = 0.0f;
    // The default holds gold; the reader must replace the map, as merging would leave three
    // entries.
    changed.costs = {{"wood", 5}, {"stone", -1}};
    changed.seat = Seat{{9.0f, 8.0f, 7.0f}, 0};
    changed.seats = {Seat{}, Seat{{1.0f, 1.0f, 1.0f}, 5}};
    changed.spare = Seat{{0.0f, 0.0f, 0.0f}, 3};
    ASSERT_FALSE(changed == Everything{});

    ExpectRoundTrip(changed);
    ExpectRoundTrip(Everything{});
}

TEST(JsonWriterTest, WritesNamedEnumerationsByNameAndQuaternionsAsXyzw)
{
    Everything value;
    value.colour = Colour::Blue;
    value.rotation = glm::quat(/*w=*/0.5f, /*x=*/0.1f, /*y=*/0.2f, /*z=*/0.3f);
    const json written = eng::data::WriteJson(value);

    EXPECT_EQ(written["colour"], "Blue");
    EXPECT_EQ(written["plain"], 1);
    // The constructor takes w first and the JSON puts it last. The f suffixes matter: as doubles,
    // 0.1f and 0.1 differ.
    EXPECT_EQ(written["rotation"], json::array({0.1f, 0.2f, 0.3f, 0.5f}));
    EXPECT_TRUE(written["limit"].is_null());
}

}  // namespace

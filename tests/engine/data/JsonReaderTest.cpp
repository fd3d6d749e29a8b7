/*
 * Feeds JSON to the reader and checks both results: the record it fills and the diagnostics it
 * collects. A bad value is reported with source, object and field path while its field keeps the
 * default and the others are still read; an unknown key gives a warning. References to objects
 * take a second step: reading queues a path with a binding, the caller takes the queue from the
 * context, and each binding then writes the found object into its field.
 */
#include "engine/data/JsonReader.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/JsonWriter.h"
#include "tests/engine/data/DataTestTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using data_test::Colour;
using data_test::Everything;
using data_test::Seat;
using eng::data::Diagnostic;
using eng::data::Diagnostics;
using eng::data::ReadContext;
using eng::data::Severity;
using nlohmann::json;

// Keeps the order in which the diagnostics were reported, which the callers rely on when they
// index the result.
std::vector<Diagnostic> Only(const Diagnostics& diagnostics, Severity severity)
{
    std::vector<Diagnostic> found;
    for (const Diagnostic& item : diagnostics.Items()) {
        if (item.severity == severity) {
            found.push_back(item);
        }
    }
    return found;
}

// Fixes the source and object names that the expected messages begin with, and reads into the
// caller's record, so the values already there act as the defaults.
Diagnostics Read(const json& object, Everything& value)
{
    return eng::data::ReadJson(object, value, "test.json", "Park/Ride_01");
}

TEST(JsonReaderTest, ReadsThePresentKeysAndKeepsTheDefaultsOfTheOthers)
{
    Everything value;
    const Diagnostics diagnostics = Read(json::parse(R"({"capacity": 9, "colour": "Blue", "position": [4, 5, 6],
        "prices": [1, 2, 3], "limit": 1.5, "seat": {"capacity": 6}})"),
                                         value);

    EXPECT_TRUE(diagnostics.Empty());
    Everything expected;
    expected.capacity = 9;
    expected.colour = Colour::Blue;
    expected.position = {4.0f, 5.0f, 6.0f};
    expected.prices = {1, 2, 3};
    expected.limit = 1.5f;
    expected.seat.capacity = 6;  // and the seat's offset keeps its default
    EXPECT_EQ(value, expected);
}

TEST(JsonReaderTest, ReportsAnUnusableValueByFieldKeepsItsDefaultAndReadsTheOtherFields)
{
    struct Row {
        const char* key;
        json value;
        const char* field;    // as the message names it
        const char* message;  // part of the message
    };
    // Several numbers lie outside the field's type: 256 for 8 bits, 3000000000 above the int
    // maximum of 2147483647, 2^64 - 1 for a signed 64-bit field, 1e300 for a float. In lists and
    // maps one unusable element rejects the whole field: "costs" with gold 2 and a bad wood stays
    // at its default of gold 1.
    const std::vector<Row> rows = {
        {"open", 1, "open", "expected true or false, got 1"},
        {"capacity", "3", "capacity", "expected an integer, got \"3\""},
        {"capacity", 2.5, "capacity", "expected an integer, got 2.5"},
        {"capacity", 3000000000LL, "capacity", "out of range: 3000000000"},
        {"small", 256, "small", "out of range: 256 (from 0 to 255)"},
        {"small", -1, "small", "out of range: -1"},
        {"big", 18446744073709551615ULL, "big", "out of range"},
        {"huge", -5, "huge", "out of range"},
        {"speed", "fast", "speed", "expected a number, got \"fast\""},
        {"speed", 1e300, "speed", "out of range"},
        {"rate", nullptr, "rate", "expected a number, got null"},
        {"name", 5, "name", "expected a string, got 5"},
        {"colour", "Purple", "colour", "unknown name \"Purple\" (one of: Red, Green, Blue)"},
        {"colour", 7, "colour", "7 is not one of the values"},
        {"colour", true, "colour", "expected a name or a number"},
        {"plain", "First", "plain", "expected a number"},
        {"plain", 300, "plain", "out of range"},
        {"size", json::array({1, 2, 3}), "size", "expected an array of 2 numbers"},
        {"position", json::array({1, 2}), "position", "expected an array of 3 numbers"},
        {"position", json::array({1, "x", 3}), "position[1]", "expected a number"},
        {"cell", json::array({1, 2.5}), "cell[1]", "expected an integer"},
        {"rotation", json::array({0, 0, 0}), "rotation", "expected a rotation [x, y, z, w]"},
        {"prices", json::array({1, "two", 3}), "prices[1]", "expected an integer, got \"two\""},
        {"prices", json::object(), "prices", "expected an array, got an object"},
        {"flags", json::array({true, 0}), "flags[1]", "expected true or false"},
        {"grid", json::parse("[[1], [2, \"x\"]]"), "grid[1][1]", "expected an integer"},
        {"limit", "none", "limit", "expected a number"},
        {"costs", json::parse(R"({"gold": 2, "wood": "x"})"), "costs[\"wood\"]", "expected an integer"},
        {"seat", 5, "seat", "expected an object, got 5"},
        {"seats", json::parse("[{}, 3]"), "seats[1]", "expected an object, got 3"},
        {"spare", json::array(), "spare", "expected an object, got an array"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key + (" = " + row.value.dump()));
        Everything value;
        // A braced pair whose first item is a string becomes a JSON object with that key, not an
        // array.
        json object = {{row.key, row.value}};
        // A second, good field goes in beside the bad one, except in the row that tests this very
        // field, where the bad value would be overwritten.
        if (std::string(row.key) != "name") {
            object["name"] = "carousel";
        }

        const Diagnostics diagnostics = Read(object, value);

        // A bad element must not add a second error for the list around it. A mismatch ends the
        // test before the first item is taken.
        ASSERT_EQ(diagnostics.Items().size(), 1u);
        const Diagnostic& error = diagnostics.Items()[0];
        EXPECT_EQ(error.severity, Severity::Error);
        EXPECT_EQ(error.where.source, "test.json");
        EXPECT_EQ(error.where.object, "Park/Ride_01");
        EXPECT_EQ(error.where.field, row.field);
        EXPECT_NE(error.message.find(row.message), std::string::npos) << error.message;
        Everything expected;
        if (std::string(row.key) != "name") {
            expected.name = "carousel";  // the good field beside the bad one is still read
        }
        EXPECT_EQ(value, expected);
    }
}

TEST(JsonReaderTest, ReadsEnumerationsByNameOrByNumber)
{
    Everything byName;
    Everything byNumber;
    // 0 is Red and First, while the defaults are Green and Second, so an ignored key would show.
    EXPECT_TRUE(Read(json{{"colour", "Red"}, {"plain", 0}}, byName).Empty());
    EXPECT_TRUE(Read(json{{"colour", 0}, {"plain", 0}}, byNumber).Empty());

    EXPECT_EQ(byName.colour, Colour::Red);
    EXPECT_EQ(byNumber.colour, Colour::Red);
    EXPECT_EQ(byName.plain, data_test::Plain::First);
}

TEST(JsonReaderTest, WarnsAboutAnUnknownKeyWithItsPathAndStillReadsTheRest)
{
    Everything value;
    const Diagnostics diagnostics =
        Read(json::parse(R"({"capacty": 4, "capacity": 5, "seats": [{}, {"ofset": [0, 0, 1]}]})"), value);

    const std::vector<Diagnostic> warnings = Only(diagnostics, Severity::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_FALSE(diagnostics.HasErrors());
    EXPECT_EQ(warnings[0].where.field, "seats[1].ofset");  // found while reading the list, before the object's own
    EXPECT_EQ(warnings[1].ToString(), "test.json: Park/Ride_01: capacty: unknown key, ignored (misspelt?)");
    EXPECT_EQ(value.capacity, 5);

    // Log passes the collected items on to the log; the sink set for this scope catches them, one
    // entry per warning.
    auto sink = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink scoped(sink);
    diagnostics.Log();
    EXPECT_EQ(sink->Count(eng::log::Level::Warn), 2);
    EXPECT_TRUE(sink->Contains("test.json: Park/Ride_01: capacty: unknown key"));
}

TEST(JsonReaderTest, NamesTheNestedPathOfABadFieldAndKeepsTheGoodFieldsOfTheSameElement)
{
    Everything value;
    const Diagnostics diagnostics = Read(json::parse(R"({"seats": [{"capacity": 4},
        {"capacity": "many", "offset": [0, 0, 1]}], "spare": {"offset": [1, "up", 0]}})"),
                                         value);

    const std::vector<Diagnostic> errors = Only(diagnostics, Severity::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].where.field, "seats[1].capacity");
    EXPECT_EQ(errors[1].where.field, "spare.offset[1]");
    // Both elements survive: a bad field inside an element costs that field alone, unlike an
    // element that is not an object, which costs the whole list.
    ASSERT_EQ(value.seats.size(), 2u);
    EXPECT_EQ(value.seats[0].capacity, 4);
    EXPECT_EQ(value.seats[1].capacity, Seat{}.capacity);
    EXPECT_EQ(value.seats[1].offset, glm::vec3(0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(value.spare.has_value());
    // A vector is taken whole or not at all: the good 1 before "up" is not kept, yet the optional
    // itself is filled.
    EXPECT_EQ(value.spare->offset, Seat{}.offset);
}

TEST(JsonReaderTest, NullClearsAnOptionalField)
{
    Everything value;
    // Set beforehand because the default is already empty, and an ignored null would then pass.
    value.limit = 3.0f;
    EXPECT_TRUE(Read(json{{"limit", nullptr}}, value).Empty());
    EXPECT_FALSE(value.limit.has_value());
}

TEST(JsonReaderTest, NoValueInAnyFieldThrowsOrChangesAFieldItReportsAsBad)
{
    const std::vector<json> values = {nullptr,
                                      true,
                                      -1,
                                      0,
                                      18446744073709551615ULL,
                                      -9223372036854775807LL - 1,
                                      1e308,
                                      -0.5,
                                      "",
                                      "Blue",
                                      std::string(500, 'x'),
                                      json::array(),
                                      json::parse("[[[]]]"),
                                      json::parse("[1, 2, 3, 4]"),
                                      json::parse("[{}, {}]"),
                                      json::object(),
                                      json::parse(R"({"a": {"b": [1]}})"),
                                      json::parse(R"([null, true])")};
    // Taking the keys from a written record brings new fields into the test once they are
    // described. The object needs a name of its own, since items() refers to it during the loop.
    const json keys = eng::data::WriteJson(Everything{});
    for (const auto& [key, unused] : keys.items()) {
        for (const json& item : values) {
            SCOPED_TRACE(key + " = " + item.dump());
            Everything value;
            Diagnostics diagnostics;
            EXPECT_NO_THROW(diagnostics = Read(json{{key, item}}, value));
            // Values that suit the field may change it; after an error the record must equal the
            // default.
            if (diagnostics.HasErrors()) {
                EXPECT_EQ(value, Everything{});
            }
        }
    }
    // The same values in place of the whole record: anything but an object is an error and changes
    // nothing. Objects are skipped, as they are a valid form for a record.
    for (const json& item : values) {
        if (item.is_object()) {
            continue;
        }
        Everything value;
        EXPECT_TRUE(Read(item, value).HasErrors()) << item.dump();
        EXPECT_EQ(value, Everything{});
    }
}

// A reference to another scene object, read the way the scene loader reads them: by path, bound later.
struct Target final : eng::Object {};

struct Link {
    eng::Ref<Target> target;
};

// Reads a link before its object is known: the path is queued and the binding runs later, called
// from outside. The binding holds a reference to the link, so the link must still be at the same
// address when it runs.
bool FromJson(const json& path, Link& link, ReadContext& context)
{
    if (!path.is_string()) {
        context.Error("expected a path");
        return false;
    }
    context.DeferReference(path.get<std::string>(), [&link](eng::Object& found) {
        // The pointer form gives null for an object of another type; the link is then cleared, and
        // false tells the caller that the binding failed.
        auto* target = dynamic_cast<Target*>(&found);
        link.target = target;
        return target != nullptr;
    });
    return true;
}

struct Wiring {
    Link single;
    std::vector<Link> many;
    std::optional<Link> maybe;
    template <class V>
    void Describe(V& v)
    {
        v("single", single);
        v("many", many);
        v("maybe", maybe);
    }
};

TEST(JsonReaderTest, HandsReferenceFieldsToTheLoaderAndTheirBindingsReachTheFields)
{
    Diagnostics diagnostics;
    ReadContext context("park.json", "Park/Gate", diagnostics);
    Wiring wiring;
    eng::data::ReadJson(json::parse(R"({"single": "Ride_01", "many": ["Seat_0", "Seat_1"], "maybe": "Exit"})"), wiring,
                        context);

    std::vector<eng::data::PendingReference> references = context.TakeReferences();
    ASSERT_EQ(references.size(), 4u);
    EXPECT_EQ(references[0].path, "Ride_01");
    EXPECT_EQ(references[2].where.field, "many[1]");
    EXPECT_EQ(references[3].where.object, "Park/Gate");
    // Owns the objects through pointers, so growth of the vector moves the pointers and not the
    // objects already bound.
    std::vector<std::unique_ptr<Target>> targets;
    for (eng::data::PendingReference& reference : references) {
        targets.push_back(std::make_unique<Target>());
        EXPECT_TRUE(reference.bind(*targets.back()));
    }
    // The lists were read into copies and moved into the fields; the bindings still reach the fields.
    EXPECT_EQ(wiring.single.target.Get(), targets[0].get());
    // Moving a vector hands over its storage, so the elements keep the addresses that the bindings
    // hold.
    EXPECT_EQ(wiring.many[1].target.Get(), targets[2].get());
    EXPECT_EQ(wiring.maybe->target.Get(), targets[3].get());
    EXPECT_TRUE(diagnostics.Empty());
}

TEST(JsonReaderTest, DropsTheReferencesOfAListThatKeepsItsDefault)
{
    Diagnostics diagnostics;
    ReadContext context("park.json", "Park/Gate", diagnostics);
    Wiring wiring;
    // "Seat_0" comes before the 5 that spoils the list. Its binding would point into a list that
    // is thrown away, so it must not stay in the queue.
    eng::data::ReadJson(json::parse(R"({"single": "Ride_01", "many": ["Seat_0", 5]})"), wiring, context);

    const std::vector<eng::data::PendingReference> references = context.TakeReferences();
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(references[0].where.field, "single");
    EXPECT_TRUE(wiring.many.empty());
    EXPECT_EQ(diagnostics.ErrorCount(), 1);
}

TEST(JsonReaderTest, ReportsReferencesReadWhereNothingCanBindThem)
{
    Wiring wiring;
    // This overload returns diagnostics and no context, so the caller has no way to collect the
    // queued binding; the reference is reported as an error on its field instead of being lost
    // silently.
    const Diagnostics diagnostics = eng::data::ReadJson(json{{"single", "Ride_01"}}, wiring, "settings.json");
    ASSERT_EQ(diagnostics.ErrorCount(), 1);
    EXPECT_EQ(diagnostics.Items()[0].where.field, "single");
}

}  // namespace

/*
 * Checks how a string-keyed bag of variant values converts on read, replaces on write and carries
 * JSON text. Values go in through the public `data` map, SetValue or SetSerializedValue, and come
 * back through GetValue or GetSerializedValue as the type the caller asks for. A read that cannot
 * be converted must hand back the caller's default and log no error. The fixture captures the log,
 * so the tests can assert on silence as well as on values.
 */
#include "engine/core/Log.h"
#include "game/framework/save/SavedEntityData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using EntitySaveSystem::SavedEntityData;
using Value = SavedEntityData::Value;

// Used as stored input only: NaN is unequal to itself, so a row expecting it could not pass
// EXPECT_EQ.
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
constexpr float kInff = std::numeric_limits<float>::infinity();
constexpr double kInf = std::numeric_limits<double>::infinity();

/// Two defaults per kind, so a row that expects the default shows it was not a stored value by chance.
template <class T>
std::pair<T, T> Defaults()
{
    // Bool needs its own pair: -77 and -78 both convert to true, which would leave the two
    // defaults indistinguishable.
    if constexpr (std::is_same_v<T, bool>) {
        return {true, false};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {"first default", "second default"};
    } else {
        // Both numbers are exact in int, float and double, and no row expects either of them as a
        // converted value.
        return {T(-77), T(-78)};
    }
}

class SavedEntityDataTest : public ::testing::Test {
protected:
    // Declared before `sink`, whose initialiser uses it; members are destroyed in reverse, so the
    // sink goes first.
    std::shared_ptr<eng::log::MemorySink> logs = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink sink{logs};
};

TEST_F(SavedEntityDataTest, ConvertsBetweenEveryPairOfKinds)
{
    // When `givesDefault` is set, the value in `expected` is ignored and just its type counts:
    // {2147483647.5, 0, true} means "read as int and get the default".
    struct Row {
        Value stored;
        Value expected;  ///< its kind is the kind read
        bool givesDefault = false;
    };
    // The C++ type of a literal picks the kind: 7 is an int, 2.5f a float, 2.5 a double. The int
    // limits apply after rounding: 2147483647.4 rounds down to the largest int, 2147483647.5 ties
    // to 2147483648 and is out of range, while -2147483648.5 ties back to the smallest int.
    // 16777217 is 2^24 + 1, which a float cannot hold, so it becomes 16777216. Overflow depends on
    // the source: the double 1e300 narrows to infinity, but the text "1e40" read as float gives
    // the default.
    const Row rows[] = {
        // Same kind.
        {true, true},
        {7, 7},
        {2.5f, 2.5f},
        {0.1, 0.1},
        {std::string("x"), std::string("x")},
        // Bool to numbers and text.
        {true, 1},
        {false, 0},
        {true, 1.0f},
        {false, 0.0},
        {true, std::string("true")},
        {false, std::string("false")},
        // Numbers to bool: true when non-zero.
        {0, false},
        {-3, true},
        {0.0f, false},
        {-0.0, false},
        {0.25, true},
        {kNaNf, true},
        // To int: nearest, ties to even; nothing out of range.
        {2.5f, 2},
        {3.5f, 4},
        {-2.5f, -2},
        {-3.5f, -4},
        {0.5, 0},
        {1.5, 2},
        {2.4999998f, 2},
        {2.6, 3},
        {2147483647.4, 2147483647},
        {-2147483648.5, std::numeric_limits<int>::min()},
        {2147483647.5, 0, true},
        {3e9f, 0, true},
        {kNaNf, 0, true},
        {-kInf, 0, true},
        // Int and float widen exactly; double narrows to the nearest float.
        {-3, -3.0f},
        {16777217, 16777216.0f},
        {7, 7.0},
        {0.1f, static_cast<double>(0.1f)},
        {0.1, 0.1f},
        {1e300, kInff},
        {-1e300, -kInff},
        {kInf, kInff},
        // Numbers to text: the shortest digits that read back the same.
        {-42, std::string("-42")},
        {0.1f, std::string("0.1")},
        {0.1, std::string("0.1")},
        {1e21, std::string("1e+21")},
        // Text parsed.
        {std::string("42"), 42},
        {std::string(" -7 "), -7},
        {std::string("+8"), 8},
        {std::string("1.5"), 1.5f},
        {std::string("1e40"), 1e40},
        {std::string("inf"), kInf},
        {std::string("TRUE"), true},
        {std::string(" false"), false},
        {std::string("2.5"), 0, true},
        {std::string("abc"), 0, true},
        {std::string(""), 0, true},
        {std::string("99999999999"), 0, true},
        {std::string("1e40"), 0.0f, true},
        {std::string("12abc"), 0.0, true},
        {std::string("yes"), false, true},
        {std::string("1"), false, true},
        {std::string("+-3"), 0, true},
    };
    for (const Row& row : rows) {
        SavedEntityData bag;
        // Written straight into the map, so a row exercises GetValue without relying on SetValue.
        bag.data["k"] = row.stored;
        // GetValue needs its type at compile time; visiting `expected` turns the kind the row
        // holds at run time into T.
        std::visit(
            [&](const auto& expected) {
                using T = std::decay_t<decltype(expected)>;
                SCOPED_TRACE(fmt::format("row {}: stored kind {} read as kind {}", &row - rows, row.stored.index(),
                                         row.expected.index()));
                const auto [first, second] = Defaults<T>();
                const T got = bag.GetValue<T>("k", first);
                // Two reads with different defaults tell the cases apart. "2.5" read as int must
                // follow the default, -77 and then -78, whereas a stored 7 must stay 7 both times.
                if (row.givesDefault) {
                    EXPECT_EQ(got, first);
                    EXPECT_EQ(bag.GetValue<T>("k", second), second);
                } else {
                    EXPECT_EQ(got, expected);
                    EXPECT_EQ(bag.GetValue<T>("k", second), expected);
                }
            },
            row.expected);
    }
    // Failed conversions such as "abc" to int are included here, so none of them may log an error.
    EXPECT_EQ(logs->Count(eng::log::Level::Error), 0);
}

TEST_F(SavedEntityDataTest, AnAbsentKeyGivesTheDefaultOfEveryKind)
{
    // Being const, the bag compiles here only if HasKey and GetValue are const too, so a lookup
    // cannot quietly add the key.
    const SavedEntityData bag;
    EXPECT_FALSE(bag.HasKey("k"));
    EXPECT_EQ(bag.GetValue("k", true), true);
    EXPECT_EQ(bag.GetValue("k", 5), 5);
    EXPECT_EQ(bag.GetValue("k", 1.5f), 1.5f);
    EXPECT_EQ(bag.GetValue("k", 2.5), 2.5);
    EXPECT_EQ(bag.GetValue("k", "text"), "text");
    // Stricter than the error counts in the other tests: a missing key may not log at any level.
    EXPECT_EQ(logs->Lines().size(), 0u);
}

TEST_F(SavedEntityDataTest, WritingAKeyTwiceKeepsOneEntryWithTheLastValueAndKind)
{
    SavedEntityData bag;
    bag.SetValue("coins_amount", 10);
    bag.SetValue("coins_amount", 2.5);
    EXPECT_EQ(bag.data.size(), 1u);
    // Comparing whole variants checks the kind as well as the number: Value(2.5) and Value(2.5f)
    // are unequal.
    EXPECT_EQ(bag.data.at("coins_amount"), Value(2.5));

    bag.SetValue("coins_amount", "text");
    EXPECT_EQ(bag.data.at("coins_amount"), Value(std::string("text")));
    // Naming the type turns the int literal into 3.0f before it is stored.
    bag.SetValue<float>("coins_amount", 3);
    EXPECT_EQ(bag.data.at("coins_amount"), Value(3.0f));
}

// The stored text is the enumerator's number, so renumbering would change what an already saved
// "2" means.
enum class ZoneState { Locked = 0, Unlocking = 1, Open = 2 };

// The initial values 3 and "bag" differ from the fallback's 99 and from the stored 7, so a result
// shows which of the three it came from.
struct Booster {
    int timesUsed = 3;
    std::string label = "bag";
};
// The JSON library finds this pair by argument-dependent lookup, so both must stay in Booster's
// namespace.
void to_json(nlohmann::json& json, const Booster& booster)
{
    json = {{"timesUsed", booster.timesUsed}, {"label", booster.label}};
}
void from_json(const nlohmann::json& json, Booster& booster)
{
    json.at("timesUsed").get_to(booster.timesUsed);  // throws when absent, as a strict reader would
    json.at("label").get_to(booster.label);
}

TEST_F(SavedEntityDataTest, SerializedValuesFollowTheJsonRules)
{
    SavedEntityData bag;
    const Booster fallback{99, "fallback"};

    const std::map<std::string, bool> tags{{"a", true}, {"b", false}};
    bag.SetSerializedValue("tags", tags);
    // std::map iterates in key order, which makes the exact text predictable.
    EXPECT_EQ(bag.data.at("tags"), Value(std::string(R"({"a":true,"b":false})")));
    EXPECT_EQ((bag.GetSerializedValue("tags", std::map<std::string, bool>{})), tags);

    bag.SetSerializedValue("zone", ZoneState::Open);
    EXPECT_EQ(bag.data.at("zone"), Value(std::string("2")));
    EXPECT_EQ(bag.GetSerializedValue("zone", ZoneState::Locked), ZoneState::Open);

    bag.SetSerializedValue("booster", Booster{7, "vip"});
    EXPECT_EQ(bag.GetSerializedValue("booster", fallback).timesUsed, 7);

    // A null object is stored as "{}", which reads back as a fresh object, not as the default argument.
    bag.SetSerializedValue("none", std::optional<Booster>());
    EXPECT_EQ(bag.data.at("none"), Value(std::string("{}")));
    // from_json would throw on "{}" because "timesUsed" is absent, so the expected 3 has to come
    // from Booster's own initialisers.
    EXPECT_EQ(bag.GetSerializedValue("none", fallback).timesUsed, 3);
    EXPECT_EQ(bag.GetSerializedValue("none", std::optional<Booster>())->label, "bag");
}

TEST_F(SavedEntityDataTest, ASerializedReadOfAnythingElseGivesTheDefaultWithoutThrowing)
{
    SavedEntityData bag;
    const Booster fallback{99, "fallback"};
    bag.SetValue("number", 5);
    bag.SetValue("empty", "");
    bag.SetValue("broken", R"({"timesUsed":)");
    // from_json sets timesUsed to 1 before the absent label throws. The read must still give 99,
    // so a half-filled object may not leak out.
    bag.SetValue("missingField", R"({"timesUsed":1})");
    bag.SetValue("wrongType", R"({"timesUsed":"many","label":"x"})");
    // Well-formed but nested 10,000 arrays deep; it must end in the default like the broken texts.
    bag.SetValue("deep", std::string(10000, '[') + std::string(10000, ']'));

    for (const char* key : {"absent", "number", "empty", "broken", "missingField", "wrongType", "deep"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(bag.GetSerializedValue(key, fallback).timesUsed, 99);
    }
    // The text parses as an object but an int is asked for, so a mismatch at the top level also
    // gives the default.
    EXPECT_EQ(bag.GetSerializedValue("missingField", 4), 4);
    EXPECT_EQ(logs->Count(eng::log::Level::Error), 0);
}

}  // namespace

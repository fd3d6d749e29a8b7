/*
 * Checks that a save graph, a map from entity ids to bags of typed values, survives being stored
 * and read back. Graphs go out either as a value tree through the save store or as text through
 * Encode, and both routes must give the same bytes. They come back through FromSaveValue, which
 * keeps what it can read and logs a warning for what it drops. The in-memory log lets tests assert
 * that a good graph loads silently.
 */
#include "engine/core/Log.h"
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/SaveStore.h"
#include "engine/store/SaveValueJson.h"
#include "game/framework/save/SaveData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using EntitySaveSystem::SaveData;
using EntitySaveSystem::SavedEntityData;

// The in-memory file system outlives the individual stores, so state passes from one store to
// another only through the bytes written to it.
class SaveDataTest : public ::testing::Test {
protected:
    /// The graph as the next start of the game reads it.
    SaveData StoreAndReload(const SaveData& graph)
    {
        // Saving and loading use separate store objects, so the load cannot be answered from
        // anything the first store still holds in memory.
        EXPECT_TRUE(eng::SaveStore(file, fs).Save("save_data", graph.ToSaveValue()));
        std::optional<eng::SaveValue> stored = eng::SaveStore(file, fs).Load("save_data");
        EXPECT_TRUE(stored);
        // A failed load gives an empty graph, so the calling test fails on its own checks instead
        // of dereferencing an empty optional.
        return stored ? SaveData::FromSaveValue(*stored) : SaveData();
    }

    std::shared_ptr<eng::MemoryFileSystem> fs = std::make_shared<eng::MemoryFileSystem>();
    std::filesystem::path file = "/data/save.json";
    std::shared_ptr<eng::log::MemorySink> logs = std::make_shared<eng::log::MemorySink>();
    // Declared after logs because members are initialised in declaration order and the sink takes
    // the pointer.
    eng::log::ScopedSink sink{logs};
};

TEST_F(SaveDataTest, AStoredGraphComesBackWithEveryBagValueOfItsKind)
{
    SaveData graph;
    auto manager = std::make_shared<SavedEntityData>();
    manager->SetValue("firstRun", false);
    manager->SetValue("currentMission", 3);
    manager->SetValue("coins_xp", 0.1f);
    manager->SetValue("endTime", 1.0 / 3.0);
    manager->SetValue("respawnTime", std::nan(""));
    // Text that happens to look like JSON must stay a string and not be parsed into an object.
    manager->SetValue("tags", R"({"a":true})");
    graph.entities["9b2f6c4e-0d1a-4c57-a9e8-1f3b5d7c9e01"] = manager;
    graph.entities["orphan"] = std::make_shared<SavedEntityData>();  // an entity that is gone keeps its empty bag
    graph.entities["orphan"]->SetValue("value", 7);
    graph.entities["noBag"] = nullptr;

    const SaveData loaded = StoreAndReload(graph);
    ASSERT_EQ(loaded.entities.size(), 3u);
    const SavedEntityData& bag = *loaded.entities.at("9b2f6c4e-0d1a-4c57-a9e8-1f3b5d7c9e01");
    // Comparing whole variants checks the kind as well as the number: 0.1f coming back as a double
    // would fail.
    EXPECT_EQ(bag.data.at("firstRun"), SavedEntityData::Value(false));
    EXPECT_EQ(bag.data.at("currentMission"), SavedEntityData::Value(3));
    EXPECT_EQ(bag.data.at("coins_xp"), SavedEntityData::Value(0.1f));
    EXPECT_EQ(bag.data.at("endTime"), SavedEntityData::Value(1.0 / 3.0));
    // NaN is not equal to itself, so this value needs isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(std::get<double>(bag.data.at("respawnTime"))));
    EXPECT_EQ(bag.data.at("tags"), SavedEntityData::Value(std::string(R"({"a":true})")));
    EXPECT_EQ(loaded.entities.at("orphan")->GetValue("value", 0), 7);
    // A null bag is stored as an empty one, so after loading the pointer can be followed.
    EXPECT_TRUE(loaded.entities.at("noBag")->data.empty());
    EXPECT_EQ(logs->Lines().size(), 0u);
}

/// A graph with every kind of bag value, the awkward ones included.
SaveData AwkwardGraph()
{
    SaveData graph;
    auto bag = std::make_shared<SavedEntityData>();
    bag->SetValue("b", true);
    // The lowest 32-bit int, written as a subtraction because 2147483648 alone does not fit an int
    // before the minus is applied.
    bag->SetValue("i", -2147483647 - 1);
    bag->SetValue("f", 0.1f);
    bag->SetValue("fInf", -std::numeric_limits<float>::infinity());
    bag->SetValue("d", 2.0);
    bag->SetValue("dBig", 1e21);
    bag->SetValue("dNaN", std::nan(""));
    // The smallest positive double, which a writer with too few digits or range would turn into 0.
    bag->SetValue("dTiny", 5e-324);
    // Mixes characters JSON must escape, a control character, a valid two-byte UTF-8 letter and a
    // byte that is not valid UTF-8. The space before "bad" ends the hex escape, which would
    // otherwise swallow the letters b, a and d.
    bag->SetValue("t", std::string("quote\" back\\ tab\t ctl\x01 \xC3\xA9 bad\xFF"));
    graph.entities["9b2f6c4e-0d1a-4c57-a9e8-1f3b5d7c9e01"] = bag;
    graph.entities["empty"] = std::make_shared<SavedEntityData>();
    graph.entities["noBag"] = nullptr;
    graph.entities["\xC3\xA9t\xC3\xA9"] = std::make_shared<SavedEntityData>();
    graph.entities["\xC3\xA9t\xC3\xA9"]->SetValue("x", 1);
    return graph;
}

std::string EncodedText(const SaveData& graph)
{
    std::string text;
    graph.Encode(text);
    return text;
}

// Encode writes text directly from the bags, so the slower route through a value tree serves as
// the reference for both the bytes and the reported nesting depth. The empty graph covers the case
// with no entities.
TEST_F(SaveDataTest, EncodeWritesTheSameBytesAndDepthAsTheValueTree)
{
    for (const SaveData& graph : {SaveData{}, AwkwardGraph()}) {
        std::string text;
        const int depth = graph.Encode(text);
        std::string expected;
        EXPECT_EQ(depth, eng::SaveValueJson::Write(graph.ToSaveValue(), expected));
        EXPECT_EQ(text, expected);
    }
}

TEST_F(SaveDataTest, AFileWrittenThroughTheValueTreeLoadsAndIsWrittenAgainByteForByte)
{
    // The file as the store wrote it before graphs were encoded straight from their bags.
    const std::string value = R"({"entities":{"9b2f":{"data":{"coins":12,"health":["float",0.75],"open":true,)"
                              R"("since":"2024-03-05T14:07:09+01:00","wait":["double","nan"]}},"gone":{"data":{}}}})";
    // The header describes this exact payload: 13 characters for the opening with save_data, 158
    // for value and 1 closing brace make the length of 172. Changing value means updating both
    // length and checksum.
    const std::string oldFile =
        R"({"format":"quorvale-save","version":1,"generation":3,"length":172,"crc32":"0a339b7a","data":)"
        R"({"save_data":)" +
        value + "}}\n";
    fs->Put(file, oldFile);
    std::optional<eng::SaveValue> stored = eng::SaveStore(file, fs).Load("save_data");
    ASSERT_TRUE(stored);
    // The stored tree is moved in and must not be read afterwards.
    const SaveData graph = SaveData::FromSaveValue(std::move(*stored));
    ASSERT_EQ(graph.entities.size(), 2u);
    const SavedEntityData& bag = *graph.entities.at("9b2f");
    EXPECT_EQ(bag.data.at("coins"), SavedEntityData::Value(12));
    EXPECT_EQ(bag.data.at("health"), SavedEntityData::Value(0.75f));
    EXPECT_EQ(bag.data.at("open"), SavedEntityData::Value(true));
    EXPECT_EQ(bag.GetValue("since", ""), "2024-03-05T14:07:09+01:00");
    EXPECT_TRUE(std::isnan(std::get<double>(bag.data.at("wait"))));
    EXPECT_TRUE(graph.entities.at("gone")->data.empty());
    EXPECT_EQ(logs->Lines().size(), 0u);
    // Byte equality also fixes the key order and the tagged forms such as ["float",0.75].
    EXPECT_EQ(EncodedText(graph), value);
}

TEST_F(SaveDataTest, AStoredGraphOfTheWrongShapeGivesWhatCanBeRead)
{
    using eng::SaveObject;
    using eng::SaveValue;
    const SaveValue stored(SaveObject{
        {"entities",
         SaveValue(SaveObject{
             {"good", SaveValue(SaveObject{
                          {"data", SaveValue(SaveObject{{"a", SaveValue(1)}, {"nested", SaveValue(SaveObject{})}})}})},
             {"noData", SaveValue(SaveObject{{"other", SaveValue(1)}})},
             {"notAnObject", SaveValue(5)},
         })},
    });
    const SaveData graph = SaveData::FromSaveValue(stored);
    ASSERT_EQ(graph.entities.size(), 1u);
    EXPECT_EQ(graph.entities.at("good")->data.size(), 1u);
    // One warning each for the nested object inside "good", the entity without data and the entity
    // that is a number. The nested value costs only itself, so "good" keeps "a".
    EXPECT_EQ(logs->Count(eng::log::Level::Warn), 3);

    // A root that is no object, a root without entities, and entities of the wrong kind all give
    // an empty graph.
    for (const SaveValue& wrong :
         {SaveValue(3), SaveValue(SaveObject{}), SaveValue(SaveObject{{"entities", SaveValue(1)}})}) {
        EXPECT_TRUE(SaveData::FromSaveValue(wrong).entities.empty());
    }
}

}  // namespace

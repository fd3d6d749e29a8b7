/*
 * Checks the static helpers of the save manager: resizing lists to a configured length and turning
 * described structs into JSON text and back. A last test boots the game runner to confirm that
 * file helpers write to the save folder it was given.
 */
#include "engine/core/Log.h"
#include "game/framework/save/FileUtils.h"
#include "game/framework/save/SaveManager.h"
#include "tests/support/GameScenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace save_manager_helpers_test {

using EntitySaveSystem::SaveManager;

// Describe lists the members once, and both writing and reading go through it. The initial values
// matter, because a key absent from the text leaves them as they are.
struct Slot {
    std::string name = "empty";
    int level = 0;
    std::vector<float> prices;
    template <class V>
    void Describe(V& v)
    {
        v("name", name);
        v("level", level);
        v("prices", prices);
    }
};

// Growing appends default elements, shrinking drops from the end, and a negative length behaves
// like 0.
TEST(SaveManagerHelpersTest, FixLengthTrimsOrPadsWithDefaultElements)
{
    struct Row {
        std::vector<int> list;
        int length;
        std::vector<int> expected;
    };
    const Row rows[] = {
        {{1, 2, 3}, 2, {1, 2}}, {{1}, 3, {1, 0, 0}}, {{1, 2}, 2, {1, 2}}, {{1, 2}, 0, {}}, {{1, 2}, -1, {}},
    };
    // Copied on purpose, since FixLength edits the list in place and the table is const.
    for (Row row : rows) {
        SaveManager::FixLength(row.list, row.length);
        EXPECT_EQ(row.list, row.expected) << "length " << row.length;
    }
    std::vector<Slot> slots(1);
    slots[0].name = "kept";
    SaveManager::FixLength(slots, 2);
    EXPECT_EQ(slots[0].name, "kept");
    EXPECT_EQ(slots[1].name, "empty");
}

TEST(SaveManagerHelpersTest, SerializeAndDeserializeRoundTripADescribedValue)
{
    Slot slot;
    slot.name = "Ride_01";
    slot.level = 3;
    slot.prices = {1.5f, 20.0f};
    const std::string text = SaveManager::Serialize(slot);
    // Keys come out in alphabetical order, not in the order Describe visits them, and 20.0 keeps
    // its decimal so it still reads as a float.
    EXPECT_EQ(text, R"({"level":3,"name":"Ride_01","prices":[1.5,20.0]})");
    // A null pointer gives an empty object, which Deserialize turns into a default Slot.
    EXPECT_EQ(SaveManager::Serialize<Slot>(nullptr), "{}");

    std::optional<Slot> back = SaveManager::Deserialize<Slot>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->name, "Ride_01");
    EXPECT_EQ(back->level, 3);
    EXPECT_EQ(back->prices, (std::vector<float>{1.5f, 20.0f}));
    EXPECT_EQ(SaveManager::Deserialize<Slot>("{}")->name, "empty") << "absent keys keep their defaults";
}

TEST(SaveManagerHelpersTest, DeserializeGivesNoneForEmptyOrUnusableText)
{
    auto sink = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink scoped(sink);
    EXPECT_FALSE(SaveManager::Deserialize<Slot>("").has_value());
    EXPECT_TRUE(sink->Lines().empty()) << "an empty text is no error";
    // Three kinds of unusable text follow: cut off in the middle, a string where an int belongs,
    // and an array at the root. Each gives no value instead of a half-filled Slot.
    EXPECT_FALSE(SaveManager::Deserialize<Slot>("{\"level\": ").has_value());
    EXPECT_FALSE(SaveManager::Deserialize<Slot>(R"({"level": "three"})").has_value());
    EXPECT_FALSE(SaveManager::Deserialize<Slot>("[1, 2]").has_value());
    EXPECT_TRUE(sink->Contains("Cannot read the text as JSON"));
    // The message names the member that could not be read.
    EXPECT_TRUE(sink->Contains("level"));
}

class FileUtilsRunnerTest : public eng::test::GameScenario {};

TEST_F(FileUtilsRunnerTest, FilesGoToTheSaveFolderTheRunnerWasGiven)
{
    using EntitySaveSystem::Util::FileUtils;
    CopyShipped({"start_order.json", "records"});
    // An empty object list is enough, as only the booted runner's folder setting matters here.
    WriteGameScene(R"({"objects": []})");
    ASSERT_TRUE(Boot());
    // The file sits directly in the given folder, with no subfolder added.
    EXPECT_EQ(FileUtils::GetLocalFilePath("notes.txt"), saves.Path() / "notes.txt");
    ASSERT_TRUE(FileUtils::SaveToFile("notes.txt", std::string_view("kept")));
    EXPECT_TRUE(std::filesystem::exists(saves.Path() / "notes.txt"));
    EXPECT_EQ(FileUtils::LoadFile("notes.txt"), "kept");
    App().Quit();
}

}  // namespace save_manager_helpers_test

// The naming aids for actor types, the settings file they read, and actor types in data files.
#include "game/player/interaction/InteractionManager.h"

#include "engine/data/JsonReader.h"
#include "game/player/interaction/InteractionActor.h"
#include "game/player/interaction/InteractionManagerUtility.h"
#include "game/player/interaction/InteractionTrigger.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace interaction_test {

using ::testing::ElementsAre;

// A custom name is stored one place after its bit, so index 5 names bit 4. Names that were not
// replaced still work, as InteractionActorType7 shows, and -1 stands for an unknown or empty name.
TEST(InteractionManagerTest, FindsTheBitOfAMemberOrCustomName)
{
    InteractionManagerSettings settings;
    settings.actorTypes[5] = "Mascot";  // bit 4, the first numbered member
    EXPECT_EQ(InteractionManager::NameToActorType(settings, "Player"), 0);
    EXPECT_EQ(InteractionManager::NameToActorType(settings, "Worker"), 3);
    EXPECT_EQ(InteractionManager::NameToActorType(settings, "Mascot"), 4);
    EXPECT_EQ(InteractionManager::NameToActorType(settings, "InteractionActorType7"), 7);
    EXPECT_EQ(InteractionManager::NameToActorType(settings, "Nobody"), -1);
    EXPECT_EQ(InteractionManager::NameToActorType(settings, ""), -1);
    // Leaves index 0 alone, so the place for bit 0 is gone and even the built-in name Player is no
    // longer found: the length of the list limits the search.
    settings.actorTypes.resize(1);
    EXPECT_EQ(InteractionManager::NameToActorType(settings, "Player"), -1);
}

// The result is in bit order, with the custom names after the four named members. The settings
// list has 32 entries, so its last index is bit 30, while the name and value tables go on to index
// 32 for bit 31. The interaction type names have no such shift at 31.
TEST(InteractionManagerTest, ListsNamedMembersAndOnlyTheNumberedOnesThatHaveACustomName)
{
    InteractionManagerSettings settings;
    settings.actorTypes[5] = "Mascot";
    settings.actorTypes[31] = "Drone";  // bit 30, the last one listed
    EXPECT_THAT(InteractionManager::ActorTypes(settings),
                ElementsAre("Player", "Enemy", "Customer", "Worker", "Mascot", "Drone"));
    EXPECT_EQ(InteractionManagerUtility::actorTypeNames[1], "Player");
    EXPECT_EQ(InteractionManagerUtility::actorTypeValues[32], InteractionActorType::InteractionActorType31);
    EXPECT_EQ(InteractionManagerUtility::interactionTypeNames[31], "InteractionType31");
}

TEST(InteractionManagerTest, AnUnreadableSettingsFileKeepsTheDefaultsAndSaysWhy)
{
    auto logs = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink sink(logs);
    eng::test::TempDir dir;
    const auto path = dir.Path() / "InteractionManagerSettings.json";

    // A file that does not exist is a normal case and must leave the log empty, which the next
    // stage needs to tell its own message apart.
    EXPECT_EQ(InteractionManagerSettings::Load(path).actorTypes.size(), 32u);  // no file: defaults, quietly
    EXPECT_TRUE(logs->Lines().empty());

    // The array is not closed, so parsing fails after "Mascot" was already read; entry 5 must
    // still be empty, which shows that nothing of a broken file is kept.
    std::ofstream(path) << R"({"actorTypes": ["", "", "", "", "", "Mascot")";
    EXPECT_EQ(InteractionManagerSettings::Load(path).actorTypes[5], "");
    ASSERT_FALSE(logs->Lines().empty());
    EXPECT_NE(logs->Lines().back().text.find("InteractionManagerSettings.json"), std::string::npos);

    // Opening the file again truncates it, so the same path now holds valid JSON and the name
    // arrives.
    std::ofstream(path) << R"({"actorTypes": ["", "", "", "", "", "Mascot"]})";
    EXPECT_EQ(InteractionManagerSettings::Load(path).actorTypes[5], "Mascot");
}

// Numbers are read as bit masks: 12 is 4 + 8, Customer and Worker. Both -1 and 4294967295 set all
// 32 bits, while 4294967296 needs a 33rd and is refused, as are fractions and unknown names.
TEST(InteractionActorTypeTest, ReadsNamesAndMasksFromData)
{
    struct Row {
        const char* json;
        InteractionActorType expected;
        bool ok;
    };
    const std::vector<Row> rows = {
        {R"({"actorType": -1})", kAllInteractionActors, true},
        {R"({"actorType": "Customer"})", InteractionActorType::Customer, true},
        {R"({"actorType": 12})", InteractionActorType::Customer | InteractionActorType::Worker, true},
        {R"({"actorType": 4294967295})", kAllInteractionActors, true},
        {R"({"actorType": "Visitor"})", InteractionActorType::Player, false},
        {R"({"actorType": 4294967296})", InteractionActorType::Player, false},
        {R"({"actorType": 1.5})", InteractionActorType::Player, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        // A new trigger for each row, so a refused value cannot pass by leaving behind what an
        // earlier row had set.
        InteractionTrigger trigger;
        eng::data::Diagnostics found = eng::data::ReadJson(nlohmann::json::parse(row.json), trigger, "test");
        EXPECT_EQ(trigger.actorType, row.expected);
        EXPECT_EQ(found.HasErrors(), !row.ok);
    }
}

}  // namespace interaction_test

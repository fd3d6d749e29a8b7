// The player as the game ships it (data/templates/Player.json) in the game as the runners boot it: its avatars,
// tools, spend generators, stacks and pick-up sensor are wired as the rest of the game expects.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "game/GameApp.h"
#include "game/player/carrying/CollectibleController.h"
#include "game/player/carrying/ResourceController.h"
#include "game/player/carrying/ResourceType.h"
#include "game/player/carrying/ResourceTypes.h"
#include "game/player/characters/MultiCharacterPlayerController.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace player_template_test {
namespace {

/// The shipped templates, records and animators, in a scene of level ground holding the shipped economy, the
/// resource registry and the player.
class PlayerTemplateTest : public ::testing::Test {
protected:
    // Writes a private data tree into the temp directory. The shipped folders are copied whole so
    // that templates, records and animators are the real ones, while scenes/ is written from
    // scratch, which leaves the small scene below as the one scene the index lists. It has to be
    // complete before Boot, which points the game at this tree.
    PlayerTemplateTest()
    {
        const std::filesystem::path shipped = QUORVALE_DATA_DIR;
        for (const char* folder : {"templates", "records", "animators"}) {
            std::filesystem::copy(shipped / folder, data / folder, std::filesystem::copy_options::recursive);
        }
        std::filesystem::copy_file(shipped / "start_order.json", data / "start_order.json");
        std::filesystem::create_directories(data / "scenes");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is whole by the time the game reads it. The scene file at the end of the
        // constructor relies on the same thing.
        std::ofstream(data / "scenes" / "index.json") << R"({"scenes": ["Game"]})";

        // The ground box is 1 high and sits at y -0.5, so its top lies at y 0, the height the
        // player stands on. The generator manager gets the four resource ids; the player comes
        // from its template by name.
        nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
            {"name": "Ground", "position": [0, -0.5, 0],
             "components": [{"type": "eng::BoxCollider", "size": [40, 1, 40]}]},
            {"name": "Generators",
             "components": [{"type": "ResourceGeneratorManager", "resources": ["money", "wood", "iron", "glass"]}]},
            {"template": "Player", "name": "Player"}]})");
        const nlohmann::json game = nlohmann::json::parse(std::ifstream(shipped / "scenes" / "Game.json"));
        // The economy object is taken over from the shipped scene as it stands, so a change to the
        // shipped currencies reaches these tests without an edit here. The empty default lets
        // objects without a name pass through the comparison instead of throwing.
        for (const nlohmann::json& object : game["objects"]) {
            if (object.value("name", "") == "Economy") {  // the currencies the blocks credit
                scene["objects"].push_back(object);
            }
        }
        std::ofstream(data / "scenes" / "Game.json") << scene.dump(2);
    }

    // Starts the game on the tree from the constructor and fills app, engine and player, which are
    // null until then, so each test calls it first. It returns void because the ASSERT macros need
    // that. The saves have a directory of their own, apart from the data, so progress from
    // elsewhere does not leak into the balances.
    void Boot()
    {
        GameOptions options;
        options.dataDir = data;
        options.saveDir = saves.Path();
        app = std::make_unique<GameApp>(options);
        std::string error;
        ASSERT_TRUE(app->Boot(error)) << error;
        engine = &app->GetEngine();
        eng::GameObject* object = engine->Find("Player");
        ASSERT_NE(object, nullptr);
        player = object->GetComponent<MultiCharacterPlayerController>();
        ASSERT_NE(player, nullptr);
        engine->RunFrames(2);
    }

    /// The avatar of that kind in the player's list (the kart's object is switched off at start).
    Character* Avatar(MultiCharacterType type) const
    {
        for (const auto& avatar : player->characters) {
            if (avatar.Get() != nullptr && avatar->CharacterType() == type) {
                return avatar.Get();
            }
        }
        return nullptr;
    }
    // Tells whether the avatar's own object is switched on. A null avatar counts as not shown, so
    // EXPECT_FALSE(Shown(...)) proves something just after the avatar was found to exist.
    static bool Shown(const Character* avatar) { return avatar != nullptr && avatar->GetGameObject().ActiveSelf(); }

    // Reads the balance afresh from the game's summary at each call. Tests take it before they act
    // and compare against that value plus the gain, so the starting amounts in the shipped economy
    // may change freely.
    double Balance(const char* id) { return app->Summary()["currencies"][id].get<double>(); }

    /// A pick-up of the kind's shipped template, lying a metre in front of the player.
    CollectibleController* DropPickup(const std::string& kind, double value)
    {
        std::shared_ptr<ResourceType> type = ResourceTypes::Of(*engine).Find(kind);
        EXPECT_NE(type, nullptr) << kind;
        eng::GameObject* object = app->Loader().Instantiate(*engine, type->collectible);
        EXPECT_NE(object, nullptr) << type->collectible;
        object->GetTransform().SetPosition(player->GetTransform().Position() + glm::vec3(0.0f, 0.1f, 1.0f));
        auto* pickUp = object->GetComponent<CollectibleController>();
        pickUp->resource->SetAmount(pickUp->resource->Amount().Clone(value));
        return pickUp;
    }

    // Turns seconds into frames at 60 per second. Adding 0.5 before the cast rounds to the nearest
    // frame, so a product that lands a hair under a whole number does not lose one: 0.9 gives 54
    // frames and 1.6 gives 96.
    void RunSeconds(double seconds) { engine->RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // The order of these members matters. The sink needs the log store, data needs temp, and since
    // members are destroyed in reverse, the game goes before the directories it works in and
    // before the sink that collects its messages.
    std::shared_ptr<eng::log::MemorySink> logs = std::make_shared<eng::log::MemorySink>();
    eng::log::ScopedSink sink{logs};
    eng::test::TempDir temp;
    eng::test::TempDir saves;
    std::filesystem::path data = temp.Path();
    std::unique_ptr<GameApp> app;
    // Borrowed from the running game and valid just as long as app is; TearDown resets app, after
    // which neither pointer may be used.
    eng::Engine* engine = nullptr;
    MultiCharacterPlayerController* player = nullptr;

    // Shuts the game down first, so that messages logged during shutdown are checked too. Every
    // test in this fixture therefore also fails on a line of level Warn or above, even if its own
    // expectations hold.
    void TearDown() override
    {
        app.reset();
        for (const auto& line : logs->Lines()) {
            EXPECT_LT(line.level, eng::log::Level::Warn) << line.text;
        }
    }
};

// Boarding and leaving are checked right after SetInVehicle, with no frame in between, so avatar,
// visibility, speed and animation controller must all change within the call itself.
TEST_F(PlayerTemplateTest, StartsOnFootAsMainAndBoardsTheKartAtVehicleSpeed)
{
    Boot();
    Character* main = Avatar(MultiCharacterType::Main);
    Character* kart = Avatar(MultiCharacterType::RV_Kart);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(kart, nullptr);
    EXPECT_EQ(player->CurrentCharacter(), main);
    EXPECT_EQ(player->characters.size(), 2u);
    EXPECT_TRUE(Shown(main));
    EXPECT_FALSE(Shown(kart));
    EXPECT_EQ(player->moveSpeed, MultiCharacterPlayerController::low_character_speed);
    EXPECT_EQ(player->Animation(), main->AnimationController());
    ASSERT_NE(player->CarryStack(), nullptr);
    ASSERT_NE(player->CollectStack(), nullptr);
    ASSERT_NE(player->CollectibleTrigger(), nullptr);
    EXPECT_NE(player->CurrentMotor(), nullptr);

    player->SetInVehicle(true);
    EXPECT_EQ(player->CurrentCharacter(), kart);
    EXPECT_TRUE(Shown(kart));
    EXPECT_FALSE(Shown(main));
    EXPECT_EQ(player->moveSpeed, MultiCharacterPlayerController::high_character_speed);
    EXPECT_EQ(player->Animation(), kart->AnimationController());
    // Six frames. Nothing is asserted here: a complaint from the animator would be logged and make
    // TearDown fail.
    RunSeconds(0.1);  // the kart's animator runs the motor's parameters without complaint

    player->SetInVehicle(false);
    EXPECT_EQ(player->CurrentCharacter(), main);
    EXPECT_TRUE(Shown(main));
    EXPECT_FALSE(Shown(kart));
    EXPECT_EQ(player->moveSpeed, MultiCharacterPlayerController::low_character_speed);
}

// Each tool has to be tied to both a scene object and an animator flag. The tools are tried one
// after the other without putting the last one away, so each change also has to undo the one
// before.
TEST_F(PlayerTemplateTest, TheMainAvatarHoldsEachToolWithItsAnimatorFlag)
{
    Boot();
    Character* main = Avatar(MultiCharacterType::Main);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->Tools().size(), 3u);
    eng::Animator* animator = main->AnimationController()->Animator();
    ASSERT_NE(animator, nullptr);
    for (const Character::Tool& tool : main->Tools()) {
        ASSERT_NE(tool.toolTransform.Get(), nullptr) << tool.animationParam;
        EXPECT_FALSE(tool.toolTransform->ActiveSelf()) << tool.animationParam << " is put away at start";
    }
    for (ToolType type : {ToolType::Hammer, ToolType::Mop, ToolType::Wrench}) {
        SCOPED_TRACE(eng::data::EnumName(type));
        EXPECT_TRUE(main->TryChangeTool(type));
        // Looks at all three tools, not just the chosen one: after Mop, the hammer's object must
        // be off and its flag false again.
        for (const Character::Tool& tool : main->Tools()) {
            EXPECT_EQ(tool.toolTransform->ActiveSelf(), tool.toolType == type) << tool.animationParam;
            EXPECT_EQ(animator->GetBool(tool.animationParam), tool.toolType == type) << tool.animationParam;
        }
    }
    // Asking for None returns false, yet it still empties the hand, so the return value tells
    // whether a tool is now held and not whether anything changed.
    EXPECT_FALSE(main->TryChangeTool(ToolType::None));
    EXPECT_EQ(main->CurrentTool(), ToolType::None);
}

// Walks the whole registry, so a kind added to the shipped data is covered at once and fails here
// until the player template has a generator for it.
TEST_F(PlayerTemplateTest, EveryKindSpendsThroughItsOwnGeneratorAndOtherKindsThroughTheDefault)
{
    Boot();
    ResourceGenerator* fallback = player->spendGenerator.Get();
    ASSERT_NE(fallback, nullptr);
    for (const auto& kind : ResourceTypes::Of(*engine).All()) {
        SCOPED_TRACE(kind->id);
        if (kind->collectible.empty()) {
            continue;  // an item kind (food): carried to a store, never spent
        }
        // The cast gives null both when no generator comes back and when it is of another class,
        // so one assertion covers both.
        auto* generator = dynamic_cast<ResourceSpendGenerator*>(player->GetSpendGenerator(kind.get()));
        ASSERT_NE(generator, nullptr);
        EXPECT_NE(generator, fallback);
        // Compares pointers: the generator must refer to the registry's own type object, not to an
        // equal copy.
        EXPECT_EQ(generator->CurrencyType(), kind);
        EXPECT_NE(generator->animation, nullptr);
    }
    // A type made on the spot and unknown to the registry, which has to end up at the default
    // generator.
    const ResourceType stars{"stars", "", "", "", ""};
    EXPECT_EQ(player->GetSpendGenerator(&stars), fallback);
    EXPECT_NE(fallback->animation, nullptr);
}

// Follows the pick-ups through three states of the carry stack: empty, full, and full but for one
// place. The totals build on each other: money gains 7 and then 4, wood gains 2 and then 3.
TEST_F(PlayerTemplateTest, MoneyGoesToTheBalanceAndMaterialsPassOverTheCarryStackWhileItHasRoom)
{
    Boot();
    const double money = Balance("money");
    const double wood = Balance("wood");
    // These references read as null once the pick-up is destroyed, which is how the test sees that
    // it was taken; a raw pointer would dangle.
    eng::Ref<CollectibleController> coin(DropPickup("money", 7));
    eng::Ref<CollectibleController> plank(DropPickup("wood", 2));
    RunSeconds(0.9);  // inside the pick-ups' collect delay
    EXPECT_NE(coin.Get(), nullptr);
    EXPECT_NE(plank.Get(), nullptr);
    RunSeconds(1.6);  // the delay, then the coin's flight to the collect stack and the plank's move onto the back
    EXPECT_EQ(coin.Get(), nullptr);
    EXPECT_EQ(plank.Get(), nullptr);
    EXPECT_DOUBLE_EQ(Balance("money"), money + 7);
    EXPECT_DOUBLE_EQ(Balance("wood"), wood + 2);
    EXPECT_EQ(player->CarryStack()->Count(), 0) << "a credited block leaves the stack";

    // A full carry stack leaves materials lying, but not money.
    ResourceStackController& back = *player->CarryStack();
    std::vector<ResourceController*> carried;
    // Fills the stack by its own answer instead of a fixed number, so the test holds for whatever
    // size the template sets.
    while (back.CanFit(1)) {
        eng::GameObject* block = app->Loader().Instantiate(*engine, "WoodBlock");
        ASSERT_NE(block, nullptr);
        carried.push_back(block->GetComponent<ResourceController>());
        ASSERT_TRUE(back.Push(*carried.back()));
    }
    EXPECT_EQ(back.Count(), back.Size());
    plank = DropPickup("wood", 3);
    coin = DropPickup("money", 4);
    // Longer than the 2.5 seconds in which the first pair was collected, so a plank that is still
    // there was refused and is not merely late.
    RunSeconds(3.0);
    EXPECT_EQ(coin.Get(), nullptr);
    EXPECT_DOUBLE_EQ(Balance("money"), money + 11);
    ASSERT_NE(plank.Get(), nullptr);
    EXPECT_FALSE(plank->Collected());
    EXPECT_DOUBLE_EQ(Balance("wood"), wood + 2);

    // One free place is enough for the plank although it is worth 3: the place is taken by the
    // block and the balance by its amount. The plank was left lying, so it is picked up without
    // being dropped again.
    back.Remove(*carried.back());  // room for one
    RunSeconds(0.5);
    EXPECT_EQ(plank.Get(), nullptr);
    EXPECT_DOUBLE_EQ(Balance("wood"), wood + 5);
}

}  // namespace
}  // namespace player_template_test

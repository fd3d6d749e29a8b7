// The park stage puts the player at its spawn point when it has loaded.
#include "game/park/ParkStageController.h"
#include "tests/game/player/characters/CharacterFixture.h"

namespace park_test {
namespace {

// The spawn point is a child of the stage, so its world position has to be derived: (10, 0, 0)
// plus the local (2, 0, -12) gives the (12, 0, -12) the tests expect.
class ParkStageControllerTest : public characters_test::CharacterFixture {
protected:
    ParkStageControllerTest()
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& root = Create("Park");
        spawn = &Create("Player Spawn", &root.GetTransform());
        root.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        spawn->GetTransform().SetLocalPosition({2.0f, 0.0f, -12.0f});
        stage = &root.AddComponent<ParkStageController>();
        stage->playerSpawnPosition = spawn;
    }

    ParkStageController* stage = nullptr;
    eng::GameObject* spawn = nullptr;
};

TEST_F(ParkStageControllerTest, LoadingPutsThePlayerAtTheSpawnPointAndSwitchesItOn)
{
    characters_test::PlayerParts player = MakePlayer({0.0f, 0.0f, 5.0f});
    // The two frames let the mover settle at the old place, so it has a position of its own that
    // it could pull the player back to.
    RunFrames(2);
    player.object->SetActive(false);
    stage->StageLoaded();
    EXPECT_TRUE(player.object->ActiveSelf());
    EXPECT_EQ(player.object->GetTransform().Position(), glm::vec3(12.0f, 0.0f, -12.0f));
    // Ten more frames would show such a pull. Only x and z are compared afterwards.
    RunFrames(10);
    const glm::vec3 settled = player.object->GetTransform().Position();
    EXPECT_NEAR(settled.x, 12.0f, 1e-4f) << "the mover took the new position, it was not pulled back";
    EXPECT_NEAR(settled.z, -12.0f, 1e-4f);
}

TEST_F(ParkStageControllerTest, APlayerThatWasNeverSwitchedOnIsPlacedToo)
{
    characters_test::PlayerParts player;
    {
        // The inner scope closes the batch before StageLoaded is called. The player is switched
        // off inside it, so unlike in the first test it is placed without having run a frame.
        eng::Engine::Batch batch(engine);
        player = MakePlayer({0.0f, 0.0f, 5.0f});
        player.object->SetActive(false);
    }
    stage->StageLoaded();
    EXPECT_TRUE(player.object->ActiveSelf());
    EXPECT_EQ(player.object->GetTransform().Position(), glm::vec3(12.0f, 0.0f, -12.0f));
}

TEST_F(ParkStageControllerTest, WithoutASpawnPointThePlayerStaysWhereItIsAndIsSwitchedOn)
{
    characters_test::PlayerParts player = MakePlayer({0.0f, 0.0f, 5.0f});
    RunFrames(1);
    player.object->SetActive(false);
    // A missing spawn point is logged and skips only the move; the player must still be switched
    // on.
    stage->playerSpawnPosition.Reset();
    stage->StageLoaded();
    EXPECT_TRUE(player.object->ActiveSelf());
    EXPECT_EQ(Level(player.object->GetTransform().Position()), glm::vec3(0.0f, 0.0f, 5.0f));
    EXPECT_TRUE(logs->Contains("no player spawn position"));
}

}  // namespace
}  // namespace park_test

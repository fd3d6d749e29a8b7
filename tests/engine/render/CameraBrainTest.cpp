/*
 * Checks which virtual camera the brain picks and how the real camera gets to it. Tests create
 * shots with a priority and a position, run frames so that the brain can choose and move, then
 * read the active shot and the camera's position. Changes to a shot are looked at only after
 * another frame has run. The tagged camera and its brain sit on one object, shared by all tests
 * through the fixture.
 */
#include "engine/render/CameraBrain.h"

#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace eng::test {

namespace {

class CameraBrainTest : public SceneFixture {
protected:
    CameraBrainTest()
    {
        GameObject& main = Create("Main Camera");
        main.SetTag(Camera::kMainCameraTag);
        camera = &main.AddComponent<Camera>();
        brain = &main.AddComponent<CameraBrain>();
        // One second of linear blending makes positions easy to predict: at 60 frames a second,
        // each frame covers 1/60 of the way.
        brain->blendTime = 1.0f;
        brain->blendEase = Ease::Linear;
    }

    VirtualCamera& Shot(const std::string& name, int priority, glm::vec3 position)
    {
        GameObject& object = Create(name);
        object.GetTransform().SetPosition(position);
        auto& shot = object.AddComponent<VirtualCamera>();
        shot.priority = priority;
        return shot;
    }

    glm::vec3 CameraPosition() const { return camera->GetTransform().Position(); }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

}  // namespace

TEST_F(CameraBrainTest, ShowsTheLiveShotOfTheHighestPriorityAndTheLatestAmongEquals)
{
    VirtualCamera& follow = Shot("Follow", 10, {0, 10, -8});
    VirtualCamera& overview = Shot("Overview", 5, {0, 30, 0});
    RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &follow);
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 10, -8));  // the first shot is a cut

    VirtualCamera& close = Shot("Close", 10, {2, 2, 2});  // equal priority, live later: it wins
    RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &close);

    // Blends may still be running in this part of the test, so it checks the chosen shot and not
    // the position.
    close.GetGameObject().SetActive(false);  // switched off: back to the follow shot
    RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &follow);

    overview.priority = 100;  // a camera hold raises one shot above the rest
    RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &overview);
    overview.priority = 0;
    // The close shot is already inactive, so this leaves the overview as the only candidate, now
    // with priority 0.
    follow.SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &overview);  // the only live one, whatever its priority

    overview.SetEnabled(false);
    // The blend to the overview has run for only two of its 60 frames, so the camera is held
    // partway, not at the place of a shot.
    const glm::vec3 held = CameraPosition();
    RunFrames(3);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(CameraPosition(), held);  // nothing live: the camera stays
}

TEST_F(CameraBrainTest, BlendsToANewShotOverTheBlendTimeInUnscaledTime)
{
    Shot("Follow", 10, {0, 0, 0});
    RunFrames(1);
    VirtualCamera& hold = Shot("Hold", 100, {60, 0, 0});
    // Kept in a variable until the test ends, so the game stays frozen during all the frames
    // below.
    auto freeze = engine.GetTime().Freeze();  // a camera hold during a frozen game still moves the camera

    RunFrames(30);  // half of the second
    EXPECT_TRUE(brain->IsBlending());
    // The camera moves 60 / 60 = 1 unit a frame, so a tolerance of 1.5 forgives one frame of
    // difference in when the blend starts.
    EXPECT_NEAR(CameraPosition().x, 30.0f, 1.5f);
    // 30 + 31 = 61 frames, one more than the blend needs.
    RunFrames(31);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 60.0f, 1e-3f);

    // Going back blends from wherever the camera is, also when the shot it came from is gone.
    engine.Destroy(hold.GetGameObject());
    // A quarter of the way back from 60 to 0 is 60 - 15 = 45.
    RunFrames(15);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 45.0f, 1.5f);
}

TEST_F(CameraBrainTest, AShotFollowsAndLooksAtItsTargetsAndLetsGoOfDestroyedOnes)
{
    GameObject& player = Create("Player");
    player.GetTransform().SetPosition({5, 0, 5});
    VirtualCamera& follow = Shot("Follow", 10, {0, 0, 0});
    follow.follow = &player;
    follow.lookAt = &player;
    follow.followOffset = {0, 10, -10};
    RunFrames(1);
    EXPECT_EQ(CameraPosition(), glm::vec3(5, 10, -5));
    // From the camera at (5, 10, -5) to the player at (5, 0, 5). Two unit vectors have a dot
    // product of 1 only when they point the same way.
    const glm::vec3 toPlayer = glm::normalize(glm::vec3(0, -10, 10));
    EXPECT_NEAR(glm::dot(camera->GetTransform().Forward(), toPlayer), 1.0f, 1e-4f);

    player.GetTransform().SetPosition({6, 0, 5});
    RunFrames(1);
    EXPECT_EQ(CameraPosition(), glm::vec3(6, 10, -5));

    engine.Destroy(player);
    // With its target gone, the shot keeps its last place instead of falling back to the origin.
    RunFrames(2);
    EXPECT_EQ(CameraPosition(), glm::vec3(6, 10, -5));
}

TEST_F(CameraBrainTest, DampingCatchesUpWithAMovingTargetOverTime)
{
    GameObject& player = Create("Player");
    VirtualCamera& follow = Shot("Follow", 10, {0, 0, 0});
    follow.follow = &player;
    follow.followOffset = {0, 0, 0};
    follow.damping = 0.3f;
    // Lets the shot settle at the origin before the player jumps, so the next frame measures
    // damping alone.
    RunFrames(1);
    player.GetTransform().SetPosition({10, 0, 0});
    RunFrames(1);
    EXPECT_GT(CameraPosition().x, 0.0f);
    EXPECT_LT(CameraPosition().x, 5.0f);
    // Two seconds, more than six times the damping time, leave almost none of the 10 units.
    RunFrames(120);
    EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-2f);
}

TEST_F(CameraBrainTest, ABlendTimeOfZeroCuts)
{
    brain->blendTime = 0.0f;
    Shot("Follow", 10, {0, 0, 0});
    RunFrames(1);
    // The second shot is the one that matters, because the first is a cut whatever the blend time.
    Shot("Hold", 100, {60, 0, 0});
    RunFrames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), glm::vec3(60, 0, 0));
}

}  // namespace eng::test

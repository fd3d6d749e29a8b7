/*
 * Checks the camera's mapping between world points and screen pixels, the choice of the main
 * camera, and the reading of bad view settings. The fixture sets the screen size on the input
 * system, which the camera takes its aspect from, and a 90 degree view that keeps the numbers
 * simple. Later tests move the camera or resize the screen and expect the very next call to
 * reflect it, with no frame run in between.
 */
#include "engine/render/Camera.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonReader.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace eng::test {

namespace {

class CameraTest : public SceneFixture {
protected:
    CameraTest()
    {
        engine.GetInput().SetScreenSize({800, 600});
        GameObject& object = Create("Main Camera");
        object.SetTag(Camera::kMainCameraTag);
        camera = &object.AddComponent<Camera>();
        camera->fieldOfView = 90.0f;  // tan(45) = 1: the top edge of the screen is 1 unit up per unit ahead
    }
    Camera* camera = nullptr;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

}  // namespace

TEST_F(CameraTest, ProjectsPointsToPixelsFromTheBottomLeftWithTheirDistanceAhead)
{
    // Aspect 4:3 at a 90 degree vertical view: 10 ahead, the screen spans +-13.33 across and +-10 up.
    const struct {
        glm::vec3 world;
        // x and y are pixels, z is the distance ahead in world units. In the fourth row the half
        // width at 20 ahead is 26.67, so 5 across gives 400 + 400 * 0.1875 = 475.
        glm::vec3 screen;
    } rows[] = {
        {{0, 0, 10}, {400, 300, 10}},            // straight ahead: the centre
        {{0, 10, 10}, {400, 600, 10}},           // top edge
        {{-40.0f / 3.0f, -10, 10}, {0, 0, 10}},  // bottom left corner
        {{5, 0, 20}, {400 + 400 * 5 / (20 * 4.0f / 3.0f), 300, 20}},
        {{0, 0, -5}, {400, 300, -5}},  // behind: negative distance
    };
    for (const auto& row : rows) {
        ExpectNear(camera->WorldToScreenPoint(row.world), row.screen);
    }
}

TEST_F(CameraTest, FollowsItsTransformAndTheScreenSizeAndRoundTripsScreenPoints)
{
    camera->GetTransform().SetPosition({3, 4, 5});
    camera->GetTransform().SetEulerAngles({0, 90, 0});  // looks along +X
    // The point is 10 along +X from the camera, so it lands in the centre; after the resize the
    // centre is (540, 960).
    ExpectNear(camera->WorldToScreenPoint({13, 4, 5}), {400, 300, 10});
    engine.GetInput().SetScreenSize({1080, 1920});
    ExpectNear(camera->WorldToScreenPoint({13, 4, 5}), {540, 960, 10});

    const glm::vec3 world{9, 2, 7};
    // The way back works because the screen point carries its distance; pixels alone would give
    // only a ray.
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
    EXPECT_TRUE(camera->IsOnScreen(world));
    EXPECT_FALSE(camera->IsOnScreen({-9, 2, 7}));   // behind
    // 36 units above the camera at 10 ahead, where the view reaches only 10 up.
    EXPECT_FALSE(camera->IsOnScreen({13, 40, 5}));  // above the top edge
}

TEST_F(CameraTest, TheProjectionMatrixAgreesWithWorldToScreen)
{
    camera->GetTransform().SetPosition({1, 8, -6});
    camera->GetTransform().SetEulerAngles({40, 20, 0});
    const glm::vec3 world{2, 0, 3};
    const glm::vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    // Normalized coordinates run from -1 to 1, so adding 1 and multiplying by half the screen size
    // gives pixels. y is not flipped, as both count upwards.
    EXPECT_NEAR((ndc.x + 1) * 400, screen.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1) * 300, screen.y, 1e-2f);
    EXPECT_GT(clip.w, 0.0f);
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedOneAndOtherwiseTheFirstActive)
{
    GameObject& other = Create("Overview");
    Camera& overview = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(engine), camera);
    // With the tagged camera inactive, the untagged one takes over; with both inactive the result
    // is null.
    camera->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(engine), &overview);
    other.SetActive(false);
    EXPECT_EQ(Camera::Main(engine), nullptr);
}

TEST_F(CameraTest, AnAuthoredViewThatCannotProjectFallsBackToTheDefaults)
{
    data::ComponentRegistry registry;
    registry.Register<Camera>();
    data::Diagnostics diagnostics;
    data::ReadContext context("Game.json", "Main Camera", diagnostics);
    // Near 5 and far 1 are wrong only as a pair, so both are reset. The read still returns true;
    // the faults show up in the diagnostics.
    ASSERT_TRUE(registry.Find("eng::Camera")
                    ->read(*camera, {{"fieldOfView", 0}, {"nearClipPlane", 5}, {"farClipPlane", 1}}, context));
    EXPECT_EQ(camera->fieldOfView, Camera::kDefaultFieldOfView);
    EXPECT_EQ(camera->nearClipPlane, Camera::kDefaultNearClipPlane);
    EXPECT_EQ(camera->farClipPlane, Camera::kDefaultFarClipPlane);
    EXPECT_EQ(diagnostics.ErrorCount(), 2);
}

}  // namespace eng::test

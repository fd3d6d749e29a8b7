// The tutorial's pointers: arrows over targets, the compass and its picture at the screen's edge, the guide line
// along the navigation mesh, and the hand.
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "game/progression/tutorial/OnboardingArrowController.h"
#include "game/progression/tutorial/OnboardingCompassEdgeView.h"
#include "game/progression/tutorial/OnboardingHandController.h"
#include "game/progression/tutorial/OnboardingManager.h"
#include "game/progression/tutorial/OnboardingPathController.h"
#include "game/services/offers/RVBallonController.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace onboarding_pointers_test {

// Compares by the distance between the two points, so the tolerance covers the three axes
// together. A failure is reported and the test goes on.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f)
{
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// Gives the manager a template it can build arrows from: a file in a temporary folder, a registry
// that knows the component type named in it, and a loader that joins the two. These must be in
// place before a test asks for an arrow.
class OnboardingPointersTest : public eng::test::SceneFixture {
protected:
    OnboardingPointersTest()
    {
        registry.Register<OnboardingArrowController>();
        // The folder has to exist first, because an output stream does not create one and would
        // fail without a word.
        std::filesystem::create_directories(data.Path() / "templates");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before anything loads it. The component's "content" names the child object
        // that bobs.
        std::ofstream(data.Path() / "templates" / "Arrow.json") << R"({"name": "Arrow",
            "components": [{"type": "OnboardingArrowController", "content": "Content"}],
            "children": [{"name": "Content"}]})";
        engine.SetService(std::make_shared<eng::data::SceneLoader>(data.Path(), registry));
        manager = &Create("Tutorial").AddComponent<OnboardingManager>();
        // Matches the file name without its ending.
        manager->arrowTemplate = "Arrow";
    }

    eng::test::TempDir data;
    eng::data::ComponentRegistry registry;
    OnboardingManager* manager = nullptr;
};

TEST_F(OnboardingPointersTest, OneArrowPerTargetPlacedByTheFirstOffsetAndMovingWithItsTarget)
{
    eng::GameObject& area = Create("Pay Area");
    area.GetTransform().SetPosition({-6.0f, 0.0f, -6.5f});
    // With this scale an offset measured in the pad's own space would lift the arrow by 2.5 * 0.1
    // = 0.25. The expected height is the full 2.5, so the offset is in world units and the
    // parent's scale is cancelled.
    area.GetTransform().SetLocalScale({2.0f, 0.1f, 2.0f});  // a flattened pad: the arrow keeps its own size
    OnboardingArrowController* arrow = manager->GetArrow(area, {0.0f, 2.5f, 0.0f});
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(manager->GetArrow(area, {0.0f, 9.0f, 0.0f}), arrow) << "the same arrow; the new offset is ignored";
    ExpectNear(arrow->GetTransform().Position(), {-6.0f, 2.5f, -6.5f});
    ExpectNear(arrow->GetTransform().LossyScale(), glm::vec3(1.0f));

    area.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    // No frame runs between the move and this check: the arrow hangs below its target and is
    // carried along by the transform.
    ExpectNear(arrow->GetTransform().Position(), {4.0f, 2.5f, 0.0f});

    eng::GameObject& stack = Create("Money Stack");
    EXPECT_NE(manager->GetArrow(stack, {}), arrow);

    manager->RemoveArrow(&area);
    // The frame lets the removal take effect before the children are counted.
    RunFrames(1);
    EXPECT_EQ(manager->FindArrow(area), nullptr);
    EXPECT_EQ(area.GetTransform().ChildCount(), 0);
    manager->RemoveArrow(&area);  // none left: nothing
    manager->RemoveArrow(nullptr);
}

TEST_F(OnboardingPointersTest, ADestroyedTargetTakesItsArrowAndAFreshRequestGetsANewOne)
{
    eng::GameObject* area = &Create("Pay Area");
    ASSERT_NE(manager->GetArrow(*area, {}), nullptr);
    // The arrow is a child of the target, so it is destroyed along with it and the manager's
    // record of it goes stale.
    engine.Destroy(*area);
    RunFrames(1);
    manager->RemoveArrow(area);  // a target that is gone: never touched

    // A new object may be given the memory of the destroyed one. A record kept by address alone
    // would then hand out the dead arrow.
    eng::GameObject& other = Create("Pay Area 2");
    OnboardingArrowController* arrow = manager->GetArrow(other, {0.0f, 1.0f, 0.0f});
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(&arrow->GetTransform().Parent()->GetGameObject(), &other);
}

TEST_F(OnboardingPointersTest, TheArrowBobsHalfAMetreUpAndBackEvery0_3Seconds)
{
    eng::GameObject& area = Create("Pay Area");
    OnboardingArrowController* arrow = manager->GetArrow(area, {});
    ASSERT_NE(arrow, nullptr);
    // The bobbing moves this child and not the arrow's root, which stays free for the offset and
    // for following a balloon.
    eng::Transform& content = arrow->content->GetTransform();
    // One leg of the movement. The tolerance leaves room for the last frame not ending exactly on
    // the turn.
    RunFor(0.3);
    EXPECT_NEAR(content.LocalPosition().y, 0.5f, 0.03f);
    RunFor(0.3);
    EXPECT_NEAR(content.LocalPosition().y, 0.0f, 0.03f);
    // Half way through the next rise the eased share is 1 - (1 - 0.5)^2 = 0.75, so about 0.375 m
    // of the 0.5 m. A steady movement would have reached just 0.25.
    RunFor(0.15);
    EXPECT_GT(content.LocalPosition().y, 0.25f) << "out-quadratic: past half way at half the time";
}

TEST_F(OnboardingPointersTest, AnArrowFollowsAShownBalloonAndGoesBackToItsDefaultPlaceAfter)
{
    eng::GameObject& area = Create("Pay Area");
    area.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    OnboardingArrowController* arrow = manager->GetArrow(area, {0.0f, 2.0f, 0.0f});
    ASSERT_NE(arrow, nullptr);

    eng::GameObject* display = nullptr;
    RVBallonController* balloon = nullptr;
    {
        // The balloon must know its display before it starts, because hiding it is part of the
        // start.
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create("Balloon", &area.GetTransform());
        // Below a parent at x = 10 this gives the world position (11, 3, 0), the point the arrow
        // is measured from later.
        object.GetTransform().SetLocalPosition({1.0f, 3.0f, 0.0f});
        display = &Create("Display", &object.GetTransform());
        balloon = &object.AddComponent<RVBallonController>();
        balloon->ballon = display;
    }
    EXPECT_FALSE(display->ActiveSelf()) << "a balloon starts hidden";

    arrow->MoveArrow(balloon);  // hidden: the arrow stays
    ExpectNear(arrow->GetTransform().Position(), {10.0f, 2.0f, 0.0f});

    balloon->ShowBallon();
    arrow->MoveArrow(balloon);
    ExpectNear(arrow->GetTransform().Position(), glm::vec3(11.0f, 3.0f, 0.0f) + arrow->defaultArrowOffset);

    balloon->HideBallon();
    arrow->MoveArrow(nullptr);
    // Going back means the arrow's own default place, not the offset of (0, 2, 0) that it was
    // first requested with.
    ExpectNear(arrow->GetTransform().LocalPosition(), {0.0f, 4.0f, -1.0f});
}

TEST_F(OnboardingPointersTest, TheCompassShowsOnlyBeyondItsDistanceAcrossTheGroundAndTurnsToTheTarget)
{
    eng::GameObject& compass = Create("Compass");
    // The compass stands at the origin, so a target's position is also the vector from the compass
    // to it.
    manager->compass = &compass;
    eng::GameObject& target = Create("Target");
    RunFrames(1);
    EXPECT_FALSE(compass.ActiveSelf()) << "nothing pointed at";

    manager->SetTarget(&target);
    struct Row {
        glm::vec3 at;
        bool shown;
    };
    // Across the ground the four distances are 10, 10, 10.5 and about 11.3. The second is the root
    // of 6 * 6 + 8 * 8, so the compass needs more than 10 and ignores the height of 40.
    const Row rows[] = {
        {{10.0f, 0.0f, 0.0f}, false},  // exactly at the distance
        {{6.0f, 40.0f, 8.0f}, false},  // 10 across the ground, high up: height does not count
        {{0.0f, 0.0f, 10.5f}, true},
        {{-8.0f, -3.0f, -8.0f}, true},
    };
    for (const Row& row : rows) {
        target.GetTransform().SetPosition(row.at);
        // Called directly, so a row does not depend on a frame or on the order of updates within
        // it.
        manager->UpdateCompass();
        EXPECT_EQ(compass.ActiveSelf(), row.shown) << row.at.x << ", " << row.at.y << ", " << row.at.z;
        if (row.shown) {
            // The height is dropped before normalizing, because the compass turns level. For the
            // last row the -3 would otherwise tilt it downwards.
            const glm::vec3 across = glm::normalize(glm::vec3(row.at.x, 0.0f, row.at.z));
            ExpectNear(compass.GetTransform().Forward(), across);
        }
    }
    manager->SetTarget(nullptr);
    manager->UpdateCompass();
    EXPECT_FALSE(compass.ActiveSelf());
}

/// A 540 x 960 screen and a camera at the origin looking along +Z, level.
class CompassEdgeTest : public OnboardingPointersTest {
protected:
    CompassEdgeTest()
    {
        // The screen size sets the picture's proportions, so it has to be fixed for the expected
        // edge points to hold.
        engine.GetInput().SetScreenSize({540, 960});
        eng::GameObject& object = Create("Main Camera");
        // The view is not handed a camera in these tests; the tag is what marks this one as the
        // main camera.
        object.SetTag(eng::Camera::kMainCameraTag);
        camera = &object.AddComponent<eng::Camera>();
        camera->fieldOfView = 60.0f;
    }
    /// The screen point's distance to the nearest edge.
    static float FromEdge(const glm::vec2& point)
    {
        // A point outside the screen gives a negative number. For (270, 48) the four distances are
        // 270, 270, 48 and 912, so the result is 48.
        return std::min({point.x, 540.0f - point.x, point.y, 960.0f - point.y});
    }

    eng::Camera* camera = nullptr;
};

TEST_F(CompassEdgeTest, ATargetOffTheScreenOrBehindTheCameraIsShownAtTheEdgeOnTheSideToTurnTo)
{
    struct Row {
        glm::vec3 target;
        glm::vec2 direction;  ///< the way the pointer points on the screen
        const char* why;
    };
    // Projecting a point behind the camera divides by a negative depth, which swaps left with
    // right and up with down. The last three rows guard against that; the point straight behind
    // has no side at all and is given the downward direction.
    const Row rows[] = {
        {{40.0f, 0.0f, 10.0f}, {1.0f, 0.0f}, "far to the right: the right edge"},
        {{0.0f, -30.0f, 10.0f}, {0.0f, -1.0f}, "far below: the bottom edge"},
        {{0.0f, 0.0f, -10.0f}, {0.0f, -1.0f}, "straight behind: the bottom edge"},
        {{-5.0f, 0.0f, -10.0f}, {-1.0f, 0.0f}, "behind on the left: turn left"},
        {{3.0f, 3.0f, -10.0f}, glm::normalize(glm::vec2(1.0f, 1.0f)), "behind, up and right: not mirrored away"},
    };
    for (const Row& row : rows) {
        // The last argument is the margin in pixels that the pointer keeps from the edge.
        std::optional<OnboardingCompassEdgeView::Placement> placed =
            OnboardingCompassEdgeView::Place(*camera, row.target, 48.0f);
        // Stops the test here on an empty result, since the checks below read the placement.
        ASSERT_TRUE(placed.has_value()) << row.why;
        EXPECT_NEAR(FromEdge(placed->screen), 48.0f, 0.01f) << row.why;
        EXPECT_NEAR(glm::distance(placed->direction, row.direction), 0.0f, 1e-3f) << row.why;
        // On the line from the screen's centre the way it points.
        const glm::vec2 fromCentre = glm::normalize(placed->screen - glm::vec2(270.0f, 480.0f));
        // Direction and position have to agree. For the first row the point is (492, 480): 540
        // less the margin of 48, level with the centre.
        EXPECT_NEAR(glm::distance(fromCentre, row.direction), 0.0f, 1e-3f) << row.why;
    }
    // A target in view needs no pointer, and the empty result says so.
    EXPECT_FALSE(OnboardingCompassEdgeView::Place(*camera, {1.0f, 1.0f, 10.0f}, 48.0f)) << "on the screen";
}

TEST_F(CompassEdgeTest, ThePointerStandsAtTheEdgeWhileTheCompassShowsAndTheTargetIsOutOfSight)
{
    eng::GameObject* compass = nullptr;
    eng::GameObject* content = nullptr;
    OnboardingCompassEdgeView* view = nullptr;
    {
        // The view needs its content before it starts. It sits on the object between compass and
        // pointer and switches the pointer alone, so it stays active and can show it again.
        eng::Engine::Batch batch(engine);
        compass = &Create("Compass");
        eng::GameObject& edge = Create("Edge", &compass->GetTransform());
        content = &Create("Pointer", &edge.GetTransform());
        view = &edge.AddComponent<OnboardingCompassEdgeView>();
        view->content = content;
    }
    manager->compass = compass;
    eng::GameObject& target = Create("Target");
    manager->SetTarget(&target);

    target.GetTransform().SetPosition({0.0f, 0.0f, -30.0f});  // behind the camera, far away
    RunFrames(1);
    ASSERT_TRUE(compass->ActiveSelf());
    ASSERT_TRUE(content->ActiveSelf());
    // Projects the pointer's world position back to the screen, because the view places a real
    // object in front of the camera and not a flat overlay.
    const glm::vec3 seen = camera->WorldToScreenPoint(view->GetTransform().Position());
    EXPECT_NEAR(seen.x, 270.0f, 0.5f);
    EXPECT_NEAR(seen.y, 48.0f, 0.5f) << "at the bottom edge";
    // The third value of a screen point is its distance in front of the camera.
    EXPECT_NEAR(seen.z, view->depth, 1e-3f);
    // The pointer's tip (+Y) points down the screen, and it is pixelSize tall there.
    const glm::vec3 tip = view->GetTransform().TransformPoint({0.0f, 0.5f, 0.0f});
    const glm::vec3 tail = view->GetTransform().TransformPoint({0.0f, -0.5f, 0.0f});
    const glm::vec3 tipOnScreen = camera->WorldToScreenPoint(tip);
    const glm::vec3 tailOnScreen = camera->WorldToScreenPoint(tail);
    EXPECT_NEAR(tipOnScreen.x - tailOnScreen.x, 0.0f, 0.5f);
    // The picture is one unit tall, from -0.5 to +0.5, and the view scales it to cover pixelSize
    // pixels at its depth. Screen y grows upwards, so a tip pointing down has the smaller value.
    EXPECT_NEAR(tailOnScreen.y - tipOnScreen.y, view->pixelSize, 0.5f);

    // About 20.1 away across the ground, so the compass remains on and the pointer is hidden by
    // its own rule.
    target.GetTransform().SetPosition({2.0f, 0.0f, 20.0f});  // in sight, still beyond the compass's distance
    RunFrames(1);
    EXPECT_TRUE(compass->ActiveSelf());
    EXPECT_FALSE(content->ActiveSelf());

    target.GetTransform().SetPosition({0.0f, 0.0f, -5.0f});  // behind, but within the compass's distance
    RunFrames(1);
    EXPECT_FALSE(compass->ActiveSelf()) << "the picture belongs to the compass and hides with it";
}

TEST_F(CompassEdgeTest, UnderATurnedCompassAndALookingDownCameraThePointerStillPointsAlongTheScreen)
{
    // A camera that looks steeply down from above is aligned with no world axis, so mistakes
    // hidden by the level camera show up here.
    camera->GetTransform().SetPosition({0.0f, 22.0f, -15.0f});
    camera->GetTransform().SetEulerAngles({56.0f, 0.0f, 0.0f});
    eng::GameObject* compass = nullptr;
    OnboardingCompassEdgeView* view = nullptr;
    {
        eng::Engine::Batch batch(engine);
        compass = &Create("Compass");
        eng::GameObject& edge = Create("Edge", &compass->GetTransform());
        eng::GameObject& content = Create("Pointer", &edge.GetTransform());
        view = &edge.AddComponent<OnboardingCompassEdgeView>();
        view->content = &content;
    }
    manager->compass = compass;
    eng::GameObject& target = Create("Target");
    // About 29 across the ground, so the compass is shown and turned towards it. The view hangs
    // below the compass and must undo that turn.
    target.GetTransform().SetPosition({-26.0f, 0.0f, 13.0f});  // far to the left and a little ahead
    manager->SetTarget(&target);
    RunFrames(2);
    // The checks below read the current placement, so the test has to stop if there is none.
    ASSERT_TRUE(view->Current().has_value());
    const glm::vec3 tip = camera->WorldToScreenPoint(view->GetTransform().TransformPoint({0.0f, 0.5f, 0.0f}));
    const glm::vec3 tail = camera->WorldToScreenPoint(view->GetTransform().TransformPoint({0.0f, -0.5f, 0.0f}));
    // The middle of the picture's right side, half a unit from its centre.
    const glm::vec3 side = camera->WorldToScreenPoint(view->GetTransform().TransformPoint({0.5f, 0.0f, 0.0f}));
    const glm::vec3 centre = camera->WorldToScreenPoint(view->GetTransform().Position());
    const glm::vec2 along = glm::normalize(glm::vec2(tip - tail));
    EXPECT_NEAR(glm::distance(along, view->Current()->direction), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(glm::vec2(tip - tail)), view->pixelSize, 0.5f);
    // The length alone would not reveal a picture turned about its long axis. Such a turn would
    // shorten the side on the screen to less than half of pixelSize.
    EXPECT_NEAR(glm::length(glm::vec2(side - centre)), view->pixelSize * 0.5f, 0.5f) << "flat to the screen";
    EXPECT_LT(view->Current()->direction.x, -0.8f);
}

/// A 20 x 20 ground with a wall across it and a player at one end.
class GuideLineTest : public OnboardingPointersTest {
protected:
    GuideLineTest()
    {
        // Centred on the origin, the ground reaches from -10 to 10 on both axes.
        Create("Ground").AddComponent<eng::nav::NavMeshSource>().size = {20.0f, 0.0f, 20.0f};
        wall = &Create("Wall");
        // With a width of 16 around x = -2 the wall covers x from -10 to 6. The way past it is the
        // gap between 6 and 10.
        wall->GetTransform().SetPosition({-2.0f, 1.0f, 0.0f});
        wall->AddComponent<eng::nav::NavMeshObstacle>().size = {16.0f, 2.0f, 1.0f};
        surface = &Create("NavMesh").AddComponent<eng::nav::NavMeshSurface>();
        surface->settings.tileSize = 32;
        // The mesh is built from what stands in the scene, so ground and wall have to exist before
        // this call.
        EXPECT_TRUE(surface->BuildNavMesh());

        player = &Create("Player");
        // Player and target share x = -4 on opposite sides of the wall, 12 apart, so the direct
        // way is blocked.
        player->GetTransform().SetPosition({-4.0f, 0.0f, -6.0f});
        target = &Create("Pay Area");
        target->GetTransform().SetPosition({-4.0f, 0.0f, 6.0f});
        // Lasts to the end of the constructor, so the path controller has its player, line and
        // offsets when it starts.
        eng::Engine::Batch batch(engine);
        line = &manager->GetGameObject().AddComponent<eng::LineRenderer>();
        path = &manager->GetGameObject().AddComponent<OnboardingPathController>();
        path->player = player;
        path->lineRenderer = line;
        path->offset = {0.0f, 0.1f, 0.0f};
        path->targetOffset = 1.0f;
    }

    eng::GameObject* wall = nullptr;
    eng::nav::NavMeshSurface* surface = nullptr;
    eng::GameObject* player = nullptr;
    eng::GameObject* target = nullptr;
    eng::LineRenderer* line = nullptr;
    OnboardingPathController* path = nullptr;
};

TEST_F(GuideLineTest, TheLineRunsAroundWhatIsInTheWayAndEndsShortOfTheTarget)
{
    RunFrames(1);
    EXPECT_FALSE(line->Enabled()) << "nothing pointed at";
    manager->SetTarget(target);
    RunFrames(1);
    ASSERT_TRUE(line->Enabled());
    // Two points would be a straight line. Going through the gap takes at least one corner between
    // start and end.
    ASSERT_GE(line->PositionCount(), 3) << "a straight line would cross the wall";
    ExpectNear(line->positions.front(), glm::vec3(-4.0f, 0.1f, -6.0f), 0.3f);
    // The target's z of 6 less the targetOffset of 1 gives 5. The x stays at -4 although the last
    // leg comes in from the gap, so the shortening is not measured along that leg.
    ExpectNear(line->positions.back(), glm::vec3(-4.0f, 0.1f, 5.0f), 0.3f);
    for (const glm::vec3& corner : line->positions) {
        EXPECT_NEAR(corner.y, 0.1f, 0.15f) << "on the ground, lifted by the offset";
    }
}

TEST_F(GuideLineTest, TheLineIsDrawnAgainWhenThePlayerMovesOrTheMeshChangesUnderIt)
{
    manager->SetTarget(target);
    RunFrames(2);
    ASSERT_GE(line->PositionCount(), 3);
    player->GetTransform().SetPosition({-4.0f, 0.0f, -5.0f});
    RunFrames(1);
    // The wider tolerance allows for path points being taken from the mesh and not from the exact
    // positions.
    ExpectNear(line->positions.front(), glm::vec3(-4.0f, 0.1f, -5.0f), 0.3f);

    engine.Destroy(*wall);
    // Lets the destroyed wall leave the scene, so that the rebuild no longer counts it.
    RunFrames(1);
    ASSERT_TRUE(surface->BuildNavMesh());
    // Neither player nor target has moved since the last drawing. The new mesh alone must cause
    // the line to be drawn again.
    RunFrames(1);
    EXPECT_EQ(line->PositionCount(), 2) << "straight across where the wall stood";
}

TEST_F(GuideLineTest, TheLineGoesWithinAMetreOfTheTargetAndComesBackWhenThePlayerLeaves)
{
    manager->SetTarget(target);
    player->GetTransform().SetPosition({-4.0f, 0.0f, 5.1f});  // 0.9 m away
    RunFrames(1);
    EXPECT_FALSE(line->Enabled());
    // The points are cleared as well as the line being hidden, so no old path is left to appear
    // when it is switched on again.
    EXPECT_EQ(line->PositionCount(), 0);

    // Three away from the target, so the line is wanted again and has to be rebuilt from nothing.
    player->GetTransform().SetPosition({-4.0f, 0.0f, 3.0f});
    RunFrames(1);
    EXPECT_TRUE(line->Enabled());

    // Far outside the ground, which ends at 10, so there is no path to draw even though the target
    // is set.
    target->GetTransform().SetPosition({50.0f, 0.0f, 50.0f});  // no mesh within 2 m of its end
    RunFrames(1);
    EXPECT_FALSE(line->Enabled());
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(OnboardingPointersTest, TheHandIsHiddenAtStartAndWheneverItIsSwitchedOff)
{
    eng::GameObject* picture = nullptr;
    OnboardingHandController* hand = nullptr;
    {
        // The hand hides its picture when it starts, so the picture has to be assigned by then.
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create("Hand");
        picture = &Create("Picture", &object.GetTransform());
        // The controller sits above the picture and stays active itself while the picture is
        // hidden.
        hand = &object.AddComponent<OnboardingHandController>();
        hand->content = picture;
    }
    RunFrames(1);
    EXPECT_FALSE(picture->ActiveSelf());
    hand->Toggle(true);
    EXPECT_TRUE(picture->ActiveSelf());
    // Disabling the component must hide the picture too, since nothing would be left running to do
    // it later.
    hand->SetEnabled(false);
    EXPECT_FALSE(picture->ActiveSelf());
}

}  // namespace onboarding_pointers_test

/*
 * Checks the trigger callbacks and the spatial queries of PhysicsWorld. The trigger tests move
 * colliders by their transforms, run a few steps and compare the recorder's whole event list, so
 * order, repeats and absences all count. Several of them destroy, disable or add things inside a
 * callback, to pin down which deliveries of the running step still happen. The query tests mostly
 * run no frames at all and compare hits, counts and distances with positions worked out by hand.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <glm/gtc/quaternion.hpp>

namespace eng::physics_test {
namespace {

using Events = std::vector<std::string>;

class PhysicsWorldTest : public PhysicsFixture {
protected:
    /// A trigger zone at the origin and a ball waiting outside it.
    void MakeZoneAndBall()
    {
        // The zone spans -1 to 1 on each axis. It is made before the ball, and the expected lists
        // rely on that: the zone's callback comes before the ball's.
        zone = &AddBox("Zone", glm::vec3(0.0f), glm::vec3(2.0f), /*trigger=*/true);
        zoneProbe = &Probe(zone->GetGameObject(), "zone");
        ball = &AddSphere("Ball", glm::vec3(10.0f, 0.0f, 0.0f), 0.5f);
        ballProbe = &Probe(ball->GetGameObject(), "ball");
    }
    // The ball then spans x = 0 to 1, inside the zone. Nothing is reported until the next step
    // runs.
    void PutBallIn() { ball->GetTransform().SetPosition(glm::vec3(0.5f, 0.0f, 0.0f)); }
    void TakeBallOut() { ball->GetTransform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f)); }

    BoxCollider* zone = nullptr;
    TriggerProbe* zoneProbe = nullptr;
    SphereCollider* ball = nullptr;
    TriggerProbe* ballProbe = nullptr;
};

TEST_F(PhysicsWorldTest, EntersOnceStaysEachStepAndExitsOnce)
{
    MakeZoneAndBall();
    RunFrames(2);
    EXPECT_TRUE(recorder.Events().empty());

    PutBallIn();
    RunFrames(3);
    TakeBallOut();
    RunFrames(3);

    // The first step inside gives the enters and no stays, the next two give stays, and the first
    // step outside gives the exits. The two steps after that add nothing.
    EXPECT_EQ(recorder.Events(), (Events{"zone.Enter(Ball)", "ball.Enter(Zone)", "zone.Stay(Ball)", "ball.Stay(Zone)",
                                         "zone.Stay(Ball)", "ball.Stay(Zone)", "zone.Exit(Ball)", "ball.Exit(Zone)"}));
    EXPECT_EQ(World().TriggerPairCount(), 0u);
}

TEST_F(PhysicsWorldTest, StaysCountPhysicsStepsNotFrames)
{
    engine.GetTime().SetFixedDeltaTime(0.02f);  // 50 steps per second at 60 frames per second
    MakeZoneAndBall();
    PutBallIn();
    RunFor(1.0);
    EXPECT_EQ(recorder.Count("zone.Enter(Ball)"), 1u);
    // Of the 50 steps in one second, the first gives the enter and the other 49 give stays.
    EXPECT_EQ(recorder.Count("zone.Stay(Ball)"), 49u);
}

TEST_F(PhysicsWorldTest, TheOtherSideLeavingInsideItsOwnEnterEndsThePairAtOnce)
{
    // One way for the ball to drop out of the contact while its own Enter is being delivered.
    struct Case {
        const char* name;
        std::function<void(SphereCollider&)> leave;
        bool ballSeesExit;  ///< its probe is still live after leaving
    };
    const std::vector<Case> cases = {
        {"collider disabled", [](SphereCollider& c) { c.SetEnabled(false); }, true},
        {"object deactivated", [](SphereCollider& c) { c.GetGameObject().SetActive(false); }, false},
        {"object destroyed", [](SphereCollider& c) { c.GetEngine().Destroy(c.GetGameObject()); }, false},
        {"collider destroyed", [](SphereCollider& c) { c.GetEngine().Destroy(c); }, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        recorder.Clear();
        MakeZoneAndBall();
        // Copied because the member is pointed at a new ball in the next row. Capturing the row by
        // reference is fine, since the list of cases outlives the frames run here.
        SphereCollider* own = ball;
        // Some rows destroy the object. The Ref can be asked afterwards whether it still exists,
        // which a raw pointer cannot.
        Ref<GameObject> ballObject(&ball->GetGameObject());
        ballProbe->onCallback = [&row, own](const std::string& callback, Collider&) {
            if (callback == "Enter") {
                row.leave(*own);
            }
        };
        PutBallIn();
        RunFrames(3);

        // The zone's probe stays live in each row, so it always hears the exit. No stay appears,
        // because the pair ends before a second step could give one.
        Events expected{"zone.Enter(Ball)", "ball.Enter(Zone)", "zone.Exit(Ball)"};
        if (row.ballSeesExit) {
            expected.push_back("ball.Exit(Zone)");
        }
        EXPECT_EQ(recorder.Events(), expected);
        EXPECT_EQ(World().TriggerPairCount(), 0u);
        // The rows share one world, so this zone and whatever is left of the ball must go before
        // the next pair is made in the same place.
        engine.Destroy(zone->GetGameObject());
        if (GameObject* left = ballObject.Get()) {
            engine.Destroy(*left);
        }
        RunFrames(1);
    }
}

TEST_F(PhysicsWorldTest, DestroyingTheTriggerInsideItsOwnCallbackExitsTheOtherSide)
{
    MakeZoneAndBall();
    zoneProbe->onCallback = [this](const std::string& callback, Collider&) {
        if (callback == "Stay") {
            // This is the second step, and the ball has not yet had its stay for it.
            engine.Destroy(zone->GetGameObject());
        }
    };
    PutBallIn();
    RunFrames(4);
    // The ball gets an exit in place of that stay. The zone hears no exit, because its probe was
    // destroyed along with its object.
    EXPECT_EQ(recorder.Events(),
              (Events{"zone.Enter(Ball)", "ball.Enter(Zone)", "zone.Stay(Ball)", "ball.Exit(Zone)"}));
    EXPECT_EQ(World().TriggerPairCount(), 0u);
}

TEST_F(PhysicsWorldTest, ACallbackThatDestroysOrAddsComponentsOnItsObjectChangesOnlyLaterDeliveries)
{
    MakeZoneAndBall();
    TriggerProbe& second = Probe(zone->GetGameObject(), "second");
    TriggerProbe& third = Probe(zone->GetGameObject(), "third");
    // Also serves as the guard that makes the changes below happen once, in the first stay.
    TriggerProbe* added = nullptr;
    zoneProbe->onCallback = [&](const std::string& callback, Collider&) {
        if (callback == "Stay" && added == nullptr) {
            engine.Destroy(third);                           // later in this delivery: not reached
            added = &Probe(zone->GetGameObject(), "added");  // not in this delivery, in the next step's
            second.SetEnabled(false);
            second.SetEnabled(true);  // still there: reached
        }
    };
    PutBallIn();
    RunFrames(3);
    // The first line is step one. In step two the third probe is already gone and the added one is
    // not yet served. In step three the added probe gets a stay without ever having had an enter,
    // since the pair itself is not new.
    EXPECT_EQ(recorder.Events(),
              (Events{"zone.Enter(Ball)", "second.Enter(Ball)", "third.Enter(Ball)", "ball.Enter(Zone)",
                      "zone.Stay(Ball)", "second.Stay(Ball)", "ball.Stay(Zone)", "zone.Stay(Ball)", "second.Stay(Ball)",
                      "added.Stay(Ball)", "ball.Stay(Zone)"}));
}

// Objects whose components take no stays are skipped once seen; a listener that comes later, on the collider's own
// object or on its rigid body's, hears every stay from its first step.
TEST_F(PhysicsWorldTest, StaysReachListenersThatCameAfterTheTouchingObjectsHadNone)
{
    zone = &AddBox("Zone", glm::vec3(0.0f), glm::vec3(2.0f), /*trigger=*/true);
    GameObject& body = Create("Body");
    body.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& hand = Create("Hand", &body.GetTransform());
    hand.AddComponent<SphereCollider>().radius = 0.25f;
    // The enter passes unheard here too, which is why the list below holds stays alone.
    RunFrames(3);  // touching all along, heard by none

    Probe(body, "body");
    RunFrames(1);
    Probe(zone->GetGameObject(), "zone");
    RunFrames(1);
    Probe(hand, "hand");
    RunFrames(1);
    // One more listener per step: the body, then the zone, then the hand. Within a step the zone
    // comes first, then the collider's own object, then its rigid body. The zone is told of Hand,
    // the object that holds the collider, not of Body.
    EXPECT_EQ(recorder.Events(), (Events{"body.Stay(Zone)", "zone.Stay(Hand)", "body.Stay(Zone)", "zone.Stay(Hand)",
                                         "hand.Stay(Zone)", "body.Stay(Zone)"}));
}

TEST_F(PhysicsWorldTest, DestroyingTheOtherBeforeItHeardTheEnterSendsItNoExit)
{
    MakeZoneAndBall();
    zoneProbe->onCallback = [this](const std::string& callback, Collider& other) {
        if (callback == "Enter") {
            // Runs during the zone's Enter, before the ball's own Enter is delivered.
            engine.Destroy(other.GetGameObject());
        }
    };
    PutBallIn();
    RunFrames(3);
    // The ball never heard an enter, so it hears no exit either, while the zone gets both halves
    // of its pair.
    EXPECT_EQ(recorder.Events(), (Events{"zone.Enter(Ball)", "zone.Exit(Ball)"}));
}

TEST_F(PhysicsWorldTest, CollidersMadeInsideACallbackJoinFromTheNextStep)
{
    MakeZoneAndBall();
    SphereCollider* late = nullptr;
    zoneProbe->onCallback = [&](const std::string& callback, Collider&) {
        // The null check matters because the late sphere causes an Enter of its own, which would
        // otherwise make another sphere.
        if (callback == "Enter" && late == nullptr) {
            // It spans x = -0.8 to -0.2, so it is inside the zone from the moment it is made.
            late = &AddSphere("Late", glm::vec3(-0.5f, 0.0f, 0.0f), 0.3f);
            Probe(late->GetGameObject(), "late");
            // Silences the ball, leaving the zone and the late sphere as the recorded listeners.
            late->GetEngine().Destroy(*ballProbe);
        }
    };
    PutBallIn();
    RunFrames(2);
    // The late sphere has no event in the step that made it. Its enter comes one step later, after
    // the stay of the older pair.
    EXPECT_EQ(recorder.Events(),
              (Events{"zone.Enter(Ball)", "zone.Stay(Ball)", "zone.Enter(Late)", "late.Enter(Zone)"}));
}

TEST_F(PhysicsWorldTest, CallbacksReachTheRigidBodyOfAChildCollider)
{
    zone = &AddBox("Zone", glm::vec3(0.0f), glm::vec3(2.0f), /*trigger=*/true);
    GameObject& body = Create("Body");
    body.GetTransform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    body.AddComponent<Rigidbody>().isKinematic = true;
    Probe(body, "body");
    GameObject& hand = Create("Hand", &body.GetTransform());
    hand.AddComponent<SphereCollider>().radius = 0.25f;
    Probe(hand, "hand");

    // Moving the body carries the child collider into the zone; the hand's own transform is not
    // touched.
    body.GetTransform().SetPosition(glm::vec3(0.0f));
    RunFrames(1);
    // One contact reaches both objects, the collider's own first and then the one with the rigid
    // body.
    EXPECT_EQ(recorder.Events(), (Events{"hand.Enter(Zone)", "body.Enter(Zone)"}));
}

TEST_F(PhysicsWorldTest, PairsOfOneObjectOrOneBodyAreIgnoredAndOrderFollowsRegistration)
{
    zone = &AddBox("Zone", glm::vec3(0.0f), glm::vec3(2.0f), /*trigger=*/true);
    zone->GetGameObject().AddComponent<SphereCollider>();  // same object: no pair
    Probe(zone->GetGameObject(), "zone");
    AddSphere("B", glm::vec3(0.2f, 0.0f, 0.0f), 0.2f);
    AddSphere("A", glm::vec3(-0.2f, 0.0f, 0.0f), 0.2f);
    RunFrames(1);
    // B was added first and so comes first, against both the order of names and the order along x.
    // The zone's second collider adds no events.
    EXPECT_EQ(recorder.Events(), (Events{"zone.Enter(B)", "zone.Enter(A)"}));
}

TEST_F(PhysicsWorldTest, IgnoredLayerPairsMakeNoTriggerContact)
{
    MakeZoneAndBall();
    ball->GetGameObject().SetLayer(layers::ByName("Pickup"));
    // The zone stays on the default layer, so this covers exactly the pair of layers in the test.
    // The ball is moved in only afterwards, to a place that gives an enter in the tests above.
    World().IgnoreLayerCollision(layers::Default, layers::ByName("Pickup"));
    PutBallIn();
    RunFrames(2);
    EXPECT_TRUE(recorder.Events().empty());
}

// ---------------------------------------------------------------------------------------------- queries

TEST_F(PhysicsWorldTest, OverlapSphereFillsAtMostTheBufferByLayerAndTriggerChoice)
{
    const int pickup = layers::ByName("Pickup");
    for (int i = 0; i < 5; ++i) {
        AddSphere("P" + std::to_string(i), glm::vec3(static_cast<float>(i), 0.0f, 0.0f), 0.2f)
            .GetGameObject()
            .SetLayer(pickup);
    }
    AddSphere("OtherLayer", glm::vec3(0.5f, 0.0f, 0.0f), 0.2f);
    SphereCollider& sensor = AddSphere("Trigger", glm::vec3(0.2f, 0.0f, 0.0f), 0.2f, /*trigger=*/true);
    sensor.GetGameObject().SetLayer(pickup);

    // Stands in the buffer as a marker. At (100, 100, 100) the query cannot reach it, so finding
    // it in the last slot shows that the slot was not written.
    Collider* const untouched = &AddSphere("FarAway", glm::vec3(100.0f), 0.2f);
    std::array<Collider*, 4> buffer{};
    buffer.fill(untouched);
    const unsigned mask = layers::Mask(pickup);

    const int solid =
        World().OverlapSphere(glm::vec3(0.0f), 10.0f, std::span(buffer).first(3), mask, QueryTriggers::Ignore);
    // Five spheres match but the span holds three, so the result is the number written, not the
    // number found.
    ASSERT_EQ(solid, 3);
    EXPECT_EQ(buffer[0]->GetGameObject().Name(), "P0");
    EXPECT_EQ(buffer[1]->GetGameObject().Name(), "P1");
    EXPECT_EQ(buffer[2]->GetGameObject().Name(), "P2");
    EXPECT_EQ(buffer[3], untouched);

    std::array<Collider*, 10> all{};
    const int withTriggers = World().OverlapSphere(glm::vec3(0.0f), 10.0f, all, mask);
    // With no trigger choice given, triggers count too: five spheres and the sensor.
    EXPECT_EQ(withTriggers, 6);
    // Results come in order of registration, not of distance: the sensor is second nearest to the
    // centre but was added last.
    EXPECT_EQ(all[5], &sensor);
    // P2 begins at x = 1.8, outside the radius of 1.5, which leaves P0 and P1.
    EXPECT_EQ(World().OverlapSphere(glm::vec3(0.0f), 1.5f, all, mask, QueryTriggers::Ignore), 2);
}

TEST_F(PhysicsWorldTest, OverlapBoxIsOrientedAndTouchingFacesDoNotCount)
{
    AddSphere("Diagonal", glm::vec3(3.0f, 0.0f, 3.0f), 0.2f);
    AddSphere("Side", glm::vec3(3.0f, 0.0f, 0.0f), 0.2f);
    std::array<Collider*, 4> hits{};
    // Unturned, the box would reach neither sphere. Turned, its axis runs through the diagonal
    // one, while the side one lies about 2.1 away from that axis, far more than 0.3 + 0.2.
    const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    // A long thin box along +Z, turned 45 degrees: it reaches the diagonal sphere only.
    ASSERT_EQ(World().OverlapBox(glm::vec3(0.0f), glm::vec3(0.3f, 0.3f, 5.0f), turned, hits), 1);
    EXPECT_EQ(hits[0]->GetGameObject().Name(), "Diagonal");

    // Tiles that share an edge: the probe shrunk by 0.1 finds its neighbour only across the shared face.
    const int tile = layers::Tile;
    AddBox("TileA", glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(2.0f)).GetGameObject().SetLayer(tile);
    AddBox("TileB", glm::vec3(12.0f, 0.0f, 0.0f), glm::vec3(2.0f)).GetGameObject().SetLayer(tile);
    const glm::vec3 half(0.9f);
    // The probe spans x = 11.1 to 12.9, inside TileB and 0.1 short of TileA, which ends at 11.
    ASSERT_EQ(World().OverlapBox(glm::vec3(12.0f, 0.0f, 0.0f), half, glm::quat(1, 0, 0, 0), std::span(hits).first(1),
                                 layers::Mask(tile)),
              1);
    EXPECT_EQ(hits[0]->GetGameObject().Name(), "TileB");
    // A slab 0.002 thick, centred on the shared face at x = 11, reaches a little way into both
    // tiles.
    EXPECT_EQ(World().OverlapBox(glm::vec3(11.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.9f, 0.9f) + glm::vec3(1e-3f, 0, 0),
                                 glm::quat(1, 0, 0, 0), hits, layers::Mask(tile)),
              2);
    // This probe spans x = 14 to 15, while TileB ends at 13.
    EXPECT_EQ(World().OverlapBox(glm::vec3(14.5f, 0.0f, 0.0f), glm::vec3(0.5f), glm::quat(1, 0, 0, 0), hits,
                                 layers::Mask(tile)),
              0);
}

TEST_F(PhysicsWorldTest, RaycastReportsTheNearestHitAndRaycastAllSortsByDistance)
{
    AddBox("Near", glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(1.0f));
    AddBox("Hidden", glm::vec3(0.0f, 0.0f, 12.0f), glm::vec3(1.0f)).GetGameObject().SetLayer(2);  // Ignore Raycast
    AddSphere("Middle", glm::vec3(0.0f, 0.0f, 8.0f), 0.5f);
    GameObject& pole = Create("Pole");
    pole.GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 15.0f));
    pole.AddComponent<CapsuleCollider>().direction = 0;  // lying along X

    RaycastHit hit;
    // The direction has length 2, yet the distance below is 4.5 in world units: the direction is
    // normalized, so its length does not scale the result.
    ASSERT_TRUE(World().Raycast(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 2.0f), hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Near");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    // The normal points back against the ray.
    EXPECT_EQ(hit.normal, glm::vec3(0.0f, 0.0f, -1.0f));
    EXPECT_FLOAT_EQ(hit.point.z, 4.5f);

    std::vector<std::string> order;
    std::vector<float> distances;
    for (const RaycastHit& h : World().RaycastAll(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f))) {
        order.push_back(h.collider->GetGameObject().Name());
        distances.push_back(h.distance);
    }
    // Without a mask the box on layer 2 is left out, though the ray passes through it.
    EXPECT_EQ(order, (std::vector<std::string>{"Near", "Middle", "Pole"}));
    EXPECT_NEAR(distances[1], 7.5f, 1e-5f);
    EXPECT_NEAR(distances[2], 14.5f, 1e-5f);

    // With all layers asked for, the hidden box is counted as well.
    EXPECT_EQ(World().RaycastAll(glm::vec3(0.0f), glm::vec3(0, 0, 1), 20.0f, kAllLayers).size(), 4u);
    // Only the near box, at 4.5, lies within 6; the next surface is at 7.5.
    EXPECT_EQ(World().RaycastAll(glm::vec3(0.0f), glm::vec3(0, 0, 1), 6.0f).size(), 1u);
    // A ray that starts inside a collider does not hit it.
    ASSERT_TRUE(World().Raycast(glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Middle");
    EXPECT_FALSE(World().Raycast(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), hit));
}

TEST_F(PhysicsWorldTest, QueriesSeeCollidersMadeThisFrameAndSkipSwitchedOffOnes)
{
    BoxCollider& wall = AddBox("Wall", glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(4.0f, 4.0f, 1.0f));
    RaycastHit hit;
    // No frame has run since the wall was made, so the query itself has to pick it up. The same
    // holds for the changes below.
    EXPECT_TRUE(World().Raycast(glm::vec3(0.0f), glm::vec3(0, 0, 1), hit));
    wall.GetGameObject().SetActive(false);
    EXPECT_FALSE(World().Raycast(glm::vec3(0.0f), glm::vec3(0, 0, 1), hit));
    wall.GetGameObject().SetActive(true);
    wall.SetSize(glm::vec3(4.0f, 4.0f, 3.0f));
    ASSERT_TRUE(World().Raycast(glm::vec3(0.0f), glm::vec3(0, 0, 1), hit));
    // The wall is now 3 deep around z = 3, so its near face has moved from 2.5 to 1.5.
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);
}

TEST_F(PhysicsWorldTest, ARayPastItsOwnShapeFindsTheNearestOtherColliderFirstRegisteredOfEqualOnes)
{
    // A walker with a child collider, standing over two floors at the same height and a lower one.
    GameObject& walker = Create("Walker");
    walker.GetTransform().SetPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    walker.AddComponent<SphereCollider>().radius = 0.5f;
    GameObject& hand = Create("Hand", &walker.GetTransform());
    hand.GetTransform().SetLocalPosition(glm::vec3(0.0f, -0.8f, 0.0f));
    hand.AddComponent<SphereCollider>().radius = 0.1f;
    // Registered before the other two floors but lying lower, so a ray that took the first
    // registered collider instead of the nearest would stop here.
    BoxCollider& low = AddBox("Low", glm::vec3(0.0f, -3.0f, 0.0f), glm::vec3(4.0f, 1.0f, 4.0f));
    AddBox("First", glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(4.0f, 1.0f, 4.0f));
    AddBox("Second", glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(4.0f, 1.0f, 4.0f));

    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    RaycastHit hit;
    // Passing the walker's transform leaves out its children too; otherwise the hand, right below,
    // would be hit first.
    ASSERT_TRUE(World().Raycast(glm::vec3(0.0f, 1.0f, 0.0f), down, hit, 10.0f, walker.GetTransform()));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "First");
    // The ray starts at y = 1 and both upper floors have their top at -0.5. The tie goes to the
    // one registered first.
    EXPECT_FLOAT_EQ(hit.distance, 1.5f);
    // The same as the first of RaycastAll that is not the walker's own.
    for (const RaycastHit& h : World().RaycastAll(glm::vec3(0.0f, 1.0f, 0.0f), down, 10.0f)) {
        if (!h.collider->GetTransform().IsChildOf(walker.GetTransform())) {
            EXPECT_EQ(h.collider, hit.collider);
            break;
        }
    }
    // Ignoring something else, the hand is the nearest (the ray starts inside the walker's own sphere).
    ASSERT_TRUE(World().Raycast(glm::vec3(0.0f, 1.0f, 0.0f), down, hit, 10.0f, low.GetTransform()));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Hand");
    // The top of the hand is at 1 - 0.8 + 0.1 = 0.3, which is 0.7 below the start.
    EXPECT_NEAR(hit.distance, 0.7f, 1e-5f);
    // Cleared so that a collider written by the miss below would show. That ray is 1 long and the
    // nearest floor is 1.5 away.
    hit = {};
    EXPECT_FALSE(World().Raycast(glm::vec3(0.0f, 1.0f, 0.0f), down, hit, 1.0f, walker.GetTransform()));
    EXPECT_EQ(hit.collider, nullptr);  // a miss leaves the hit as it was
}

TEST_F(PhysicsWorldTest, ShapesFollowTheirChainOfTransformsAndTheirSettingsWrittenDirectly)
{
    // A box on an arm on a base; the world keeps shapes of colliders whose transforms did not change.
    GameObject& base = Create("Base");
    GameObject& arm = Create("Arm", &base.GetTransform());
    arm.GetTransform().SetLocalPosition(glm::vec3(2.0f, 0.0f, 0.0f));
    BoxCollider& box = AddBox("Box", glm::vec3(0.0f), glm::vec3(1.0f));
    // The box keeps its local position of zero under its new parent, which moves it to the arm at
    // x = 2.
    box.GetTransform().SetParent(&arm.GetTransform(), /*keepWorldPose=*/false);
    BoxCollider& still = AddBox("Still", glm::vec3(-5.0f, 0.0f, 0.0f), glm::vec3(1.0f));
    RunFrames(1);
    // Moving the base next changes neither the arm's nor the box's own local values, so the kept
    // shape must follow changes higher up the chain.
    EXPECT_FLOAT_EQ(box.Shape().center.x, 2.0f);

    base.GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 3.0f));  // the grandparent moves
    RunFrames(1);
    EXPECT_FLOAT_EQ(box.Shape().center.z, 3.0f);
    base.GetTransform().SetLocalScale(glm::vec3(2.0f));
    std::array<Collider*, 4> found{};
    // No frame runs after the scaling, so this query must refresh the shape first. The doubled
    // scale moves the arm from x = 2 to 4 and the half extents from 0.5 to 1.
    ASSERT_EQ(World().OverlapSphere(glm::vec3(4.0f, 0.0f, 3.0f), 0.1f, found), 1);  // the first query of the frame
    EXPECT_EQ(found[0], &box);
    EXPECT_FLOAT_EQ(box.Shape().halfExtents.x, 1.0f);

    box.size = glm::vec3(3.0f);  // no setter: seen at the next sync all the same
    // This box's transform never changes, so an unchanged transform alone is not reason enough to
    // keep its old shape.
    still.center = glm::vec3(0.0f, 2.0f, 0.0f);
    RunFrames(1);
    // Half of the size 3, times the base's scale of 2.
    EXPECT_FLOAT_EQ(box.Shape().halfExtents.x, 3.0f);
    EXPECT_FLOAT_EQ(still.Shape().center.y, 2.0f);
    // The box now spans y = 1.5 to 2.5. Finding it there and no longer at y = 0 shows that queries
    // use the new shape as well.
    EXPECT_EQ(World().OverlapSphere(glm::vec3(-5.0f, 2.0f, 0.0f), 0.1f, found), 1);
    EXPECT_EQ(World().OverlapSphere(glm::vec3(-5.0f, 0.0f, 0.0f), 0.1f, found), 0);
}

}  // namespace
}  // namespace eng::physics_test

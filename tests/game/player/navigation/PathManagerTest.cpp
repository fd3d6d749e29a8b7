// Waypoint chains: the path rules on small hand-built networks, neighbours found at start, and collection.
#include "engine/physics/SphereCollider.h"
#include "game/player/navigation/PathManager.h"
#include "game/player/navigation/PathWayPointController.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

namespace navigation_test {
namespace {

using Points = std::vector<glm::vec3>;

// Builds small networks of waypoints by hand and compares whole paths from the PathManager, point
// by point, with the expected ones. Waypoints are scene objects that the manager collects into one
// list per type, and it does so at a path request if the list is still empty. A test therefore
// creates and links its waypoints first and then asks for a path. The table covers the rules of
// the walk, and the other tests cover collection, exits and the search for neighbours.
class PathManagerTest : public eng::test::SceneFixture {
protected:
    PathManagerTest() { manager = &Create("Paths").AddComponent<PathManager>(); }

    // The counter gives every object its own name, also across the cases of the table. The default
    // type is Transition, the one a path is made of.
    PathWayPointController& Waypoint(glm::vec3 at, PathWaypointType type = PathWaypointType::Transition)
    {
        eng::GameObject& object = Create("Waypoint " + std::to_string(count++));
        object.GetTransform().SetPosition(at);
        object.AddComponent<eng::SphereCollider>().radius = 0.3f;
        auto& waypoint = object.AddComponent<PathWayPointController>();
        waypoint.waypointType = type;
        return waypoint;
    }
    // Links one way only; a way back needs a second call with the arguments swapped.
    static void Link(PathWayPointController& a, PathWayPointController& b) { a.neighbours.emplace_back(&b); }

    PathManager* manager = nullptr;
    int count = 0;
};

// Each build function fills w and returns the start and the destination, and through lists the
// indices in w that the path must visit, in order.
TEST_F(PathManagerTest, PathRulesTable)
{
    using W = std::vector<PathWayPointController*>;
    struct Case {
        const char* name;
        std::function<std::pair<glm::vec3, glm::vec3>(W&)> build;
        std::vector<int> through;
    };
    const std::vector<Case> cases = {
        {"closer than the threshold: straight there, no waypoint",
         [&](W& w) {
             w.push_back(&Waypoint({1, 0, 0}));
             // The waypoint lies right on the way, but a trip of 2.9 units is short enough to skip
             // the network.
             return std::pair{glm::vec3(0, 0, 0), glm::vec3(2.9f, 0, 0)};
         },
         {}},
        {"a line of waypoints toward the destination",
         [&](W& w) {
             for (int i = 0; i < 4; ++i) {
                 w.push_back(&Waypoint({4.0f * static_cast<float>(i), 0, 0}));
             }
             for (int i = 0; i + 1 < 4; ++i) {
                 Link(*w[i], *w[i + 1]);
             }
             // The walk begins at the nearest waypoint, w[0], and each link brings it closer to x
             // = 20, so all four are used.
             return std::pair{glm::vec3(-1, 0, 0), glm::vec3(20, 0, 0)};
         },
         {0, 1, 2, 3}},
        {"a waypoint within the threshold of the destination is not added",
         [&](W& w) {
             w.push_back(&Waypoint({0, 0, 0}));
             w.push_back(&Waypoint({5, 0, 0}));
             w.push_back(&Waypoint({9, 0, 0}));
             Link(*w[0], *w[1]);
             Link(*w[1], *w[2]);
             // The last waypoint at x = 9 is only 2 units from the destination, so the path goes
             // from x = 5 straight to x = 11.
             return std::pair{glm::vec3(-1, 0, 0), glm::vec3(11, 0, 0)};
         },
         {0, 1}},
        {"the start waypoint is added even when it lies near the destination",
         [&](W& w) {
             w.push_back(&Waypoint({0, 0, 0}));
             // The trip is 5 units long, too far to go straight, so the start waypoint is used
             // although it is 1 unit from the destination.
             return std::pair{glm::vec3(-4, 0, 0), glm::vec3(1, 0, 0)};
         },
         {0}},
        {"greedy: a dead end nearer the destination is taken and the walk stops there",
         [&](W& w) {
             w.push_back(&Waypoint({0, 0, 0}));    // start
             w.push_back(&Waypoint({6, 0, 0}));    // dead end, nearer the goal
             w.push_back(&Waypoint({0, 0, 6}));    // the real way round
             w.push_back(&Waypoint({10, 0, 12}));  // near the goal, reachable only the long way
             Link(*w[0], *w[1]);
             Link(*w[0], *w[2]);
             Link(*w[2], *w[3]);
             Link(*w[1], *w[0]);  // back to a visited one: never taken
             // From w[0], w[1] is about 8.5 units from the destination and w[2] is 12, so w[1]
             // wins. Its only link leads back to w[0], so the walk ends there and never finds
             // w[3], which is about 6.3 away.
             return std::pair{glm::vec3(-1, 0, 0), glm::vec3(12, 0, 6)};
         },
         {0, 1}},
        {"None-type waypoints are never used, not even as the start",
         [&](W& w) {
             w.push_back(&Waypoint({0, 0, 0}, PathWaypointType::None));
             w.push_back(&Waypoint({-6, 0, 0}));
             w.push_back(&Waypoint({-6, 0, 6}, PathWaypointType::Exit));
             // The None waypoint sits exactly on the start, yet w[1], 6 units away, is chosen.
             return std::pair{glm::vec3(0, 0, 0), glm::vec3(20, 0, 0)};
         },
         {1}},
        {"the hop cap: the start waypoint and 30 more, then straight to the destination",
         [&](W& w) {
             for (int i = 0; i < 40; ++i) {
                 w.push_back(&Waypoint({4.0f * static_cast<float>(i), 0, 0}));
             }
             for (int i = 0; i + 1 < 40; ++i) {
                 Link(*w[i], *w[i + 1]);
             }
             // The chain reaches x = 156, and no waypoint comes near x = 200, so only the cap can
             // end the walk. It stops at index 30, x = 120, which gives 33 points with the start
             // and the destination.
             return std::pair{glm::vec3(-1, 0, 0), glm::vec3(200, 0, 0)};
         },
         [] {
             std::vector<int> first31;
             for (int i = 0; i <= 30; ++i) {
                 first31.push_back(i);
             }
             return first31;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto* w : engine.FindObjectsOfType<PathWayPointController>(true)) {
            engine.Destroy(w->GetGameObject());
        }
        // Lets the destruction finish before the next case is built, so that old waypoints cannot
        // be collected again.
        RunFrames(1);
        // Collection at a request depends on an empty list, so entries left from the last case
        // would keep the new waypoints out.
        manager->transitionWaypoints.clear();
        manager->exitWaypoints.clear();
        manager->entranceWaypoints.clear();
        W w;
        const auto [from, destination] = c.build(w);
        RunFrames(1);
        // The start and the destination are part of every path and are compared exactly, so the
        // manager must pass them on unchanged.
        Points expected{from};
        for (int i : c.through) {
            expected.push_back(w[static_cast<std::size_t>(i)]->Position());
        }
        expected.push_back(destination);
        EXPECT_EQ(manager->GeneratePath(from, destination), expected);
    }
}

TEST_F(PathManagerTest, CollectionRunsOnAnEmptyListAndNeverListsTwiceOrEmpties)
{
    PathWayPointController& a = Waypoint({0, 0, 0});
    Waypoint({0, 0, 30}, PathWaypointType::Exit);
    Waypoint({0, 0, -30}, PathWaypointType::Entrance);
    // Belongs to none of the three lists, so each of them ends up with a single entry.
    Waypoint({9, 0, 9}, PathWaypointType::None);
    a.GetGameObject().SetActive(false);  // inactive waypoints are collected too
    EXPECT_TRUE(manager->transitionWaypoints.empty());
    // The three points are the start, the one transition waypoint and the destination.
    EXPECT_EQ(manager->GeneratePath({0, 0, 10}, {0, 0, 20}).size(), 3u) << "collected at the request";
    ASSERT_EQ(manager->transitionWaypoints.size(), 1u);
    EXPECT_EQ(manager->exitWaypoints.size(), 1u);
    EXPECT_EQ(manager->entranceWaypoints.size(), 1u);
    // A second collection over the same scene must not add the waypoint again.
    manager->InitWayPoints();
    EXPECT_EQ(manager->transitionWaypoints.size(), 1u);

    // A waypoint that is gone is passed over, not followed.
    engine.Destroy(a.GetGameObject());
    RunFrames(1);
    // The list still holds an entry for the destroyed waypoint, so it is not empty but has nothing
    // usable. The path falls back to a straight line, and the log says why.
    const Points path = manager->GeneratePath({0, 0, 10}, {0, 0, 20});
    EXPECT_EQ(path, (Points{{0, 0, 10}, {0, 0, 20}}));
    EXPECT_TRUE(logs->Contains("no transition waypoint"));
}

TEST_F(PathManagerTest, ExitPathAimsAtTheNearestExit)
{
    PathWayPointController& middle = Waypoint({0, 0, 0});
    Waypoint({0, 0, 40}, PathWaypointType::Exit);
    PathWayPointController& near = Waypoint({0, 0, -12}, PathWaypointType::Exit);
    // From z = 2 the exits are 38 and 14 units away, so the one at z = -12 is the destination. The
    // exit itself is the last point, after the transition waypoint between.
    EXPECT_EQ(manager->GenerateExitPath({0, 0, 2}), (Points{{0, 0, 2}, middle.Position(), near.Position()}));
}

TEST_F(PathManagerTest, NeighboursAreFoundAtStartOnlyWhenAsked)
{
    PathWayPointController& found = Waypoint({0, 0, 0});
    PathWayPointController& kept = Waypoint({1, 0, 0});
    PathWayPointController& close = Waypoint({4, 0, 0});
    Waypoint({0, 0, 8});  // beyond the search radius of 5
    // Set before the first frame, because the search happens when the waypoint starts.
    found.updateOnStart = true;
    found.neighbours.emplace_back(&close);  // emptied before the search
    Link(kept, close);
    RunFrames(2);
    // The waypoints at 1 and 4 units are found and the one at 8 is not. Had the old entry been
    // kept, close would be listed twice and the size would be 3.
    ASSERT_EQ(found.neighbours.size(), 2u);
    EXPECT_EQ(found.neighbours[0].Get(), &kept);
    EXPECT_EQ(found.neighbours[1].Get(), &close);
    ASSERT_EQ(kept.neighbours.size(), 1u) << "authored neighbours stay when updateOnStart is off";
    EXPECT_EQ(kept.neighbours[0].Get(), &close);
}

}  // namespace
}  // namespace navigation_test

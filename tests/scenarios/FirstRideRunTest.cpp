// The shipped park played headless: buying the first ride opens a carousel that the park's paths go around, and
// the summary lists it.
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameApp.h"
#include "game/park/rides/AttractionController.h"
#include "game/player/navigation/PathManager.h"
#include "game/player/navigation/PathWayPointController.h"
#include "tests/support/GameScenario.h"
#include "tests/support/ShippedRides.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace first_ride_run_test {
namespace {

// Boots the shipped park, walks the keeper to the first pay area and checks what the purchase
// changes. The bought ride's obstacle box then serves as the forbidden area for three route
// checks: the mesh path of each waypoint leg, a path from the ride's entrance to a point behind
// it, and an agent walking the chain frame by frame. The purchase has to come first, since the
// ride's body is inactive until then. The run ends with the summary's entry for the ride and a log
// free of errors.
class FirstRideRunTest : public eng::test::GameScenario {
protected:
    FirstRideRunTest()
    {
        CopyShipped({"start_order.json", "scenes", "templates", "records", "animators", "sounds", "services"});
    }
};

/// True when the segment from a to b passes through the box's footprint (x and z), sampled every 5 cm.
bool CrossesFootprint(const glm::vec3& a, const glm::vec3& b, const glm::vec3& min, const glm::vec3& max)
{
    // At least one step, so equal points do not divide by zero. The count is rounded down, which
    // makes the spacing slightly wider than 5 cm at times: 1.02 / 0.05 gives 20 steps of 5.1 cm.
    const int steps = std::max(1, static_cast<int>(glm::distance(a, b) / 0.05f));
    for (int i = 0; i <= steps; ++i) {
        const glm::vec3 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
        // Strict comparisons: a point exactly on the edge counts as outside, so a path may run
        // along the box. Height is ignored.
        if (p.x > min.x && p.x < max.x && p.z > min.z && p.z < max.z) {
            return true;
        }
    }
    return false;
}

TEST_F(FirstRideRunTest, AfterTheFirstRideIsBoughtAPathFromTheEntranceToItsEntranceKeepsOutsideIt)
{
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(PlayScript(R"([{"at": 0.5, "walkTo": "First Ride Pay Area"}])"));
    eng::Engine& engine = App().GetEngine();
    // One second at 60 frames a second. The walk starts at 0.5 s, so the keeper has not paid yet
    // and the unbought state can be checked.
    engine.RunFrames(60);
    auto* ride = eng::test::FindFirstRide(engine);
    ASSERT_NE(ride, nullptr);
    EXPECT_FALSE(ride->Unlocked());
    auto* body = ride->normalState.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->ActiveInHierarchy()) << "nothing of the ride stands on the plot before it is bought";

    // Seven more seconds, enough for the rest of the walk and for the price to be paid in steps.
    engine.RunFrames(60 * 7);
    ASSERT_TRUE(ride->Unlocked());
    EXPECT_FALSE(ride->IsPlaying()) << "no riders yet: it waits";
    EXPECT_EQ(ride->meshRenderer->GetMaterial().name, "Lamp Available");
    ASSERT_TRUE(body->GetComponent<eng::BoxCollider>() != nullptr) << "the ride blocks the keeper";

    PathManager* paths = PathManager::Instance();
    ASSERT_NE(paths, nullptr);
    // Guards the front() call below, which is undefined on an empty container.
    ASSERT_FALSE(paths->entranceWaypoints.empty());
    ASSERT_FALSE(paths->exitWaypoints.empty());
    const glm::vec3 from = paths->entranceWaypoints.front()->Position();
    const glm::vec3 to = ride->AttractionEntrance()->GetTransform().Position();

    const auto* obstacle = body->GetComponent<eng::nav::NavMeshObstacle>();
    ASSERT_NE(obstacle, nullptr);
    // Taken after the purchase, from the obstacle on the ride's body. Its corners bound the area
    // that the checks below keep clear.
    const eng::nav::NavBox box = obstacle->WorldBox();
    const glm::vec3 min = box.Min();
    const glm::vec3 max = box.Max();

    // The waypoint chain a customer walks, and the mesh path of every leg of it.
    const std::vector<glm::vec3> chain = paths->GeneratePath(from, to);
    // Three points make at least two legs, so the route passes through at least one point between
    // its ends.
    ASSERT_GE(chain.size(), 3u) << "from the entrance through the park's walkways";
    eng::nav::NavWorld& nav = eng::nav::NavOf(engine);
    ASSERT_TRUE(nav.HasMesh());
    for (std::size_t leg = 0; leg + 1 < chain.size(); ++leg) {
        const eng::nav::NavMeshPath path = nav.CalculatePath(chain[leg], chain[leg + 1]);
        // Two corners are the least that form a segment, and back() below needs a non-empty list.
        ASSERT_GE(path.corners.size(), 2u) << "leg " << leg;
        // A path that stops short of its waypoint would keep off the ride too, so each leg must
        // also end within 0.8 of its target.
        EXPECT_LT(glm::distance(path.corners.back(), chain[leg + 1]), 0.8f) << "leg " << leg << " arrives";
        for (std::size_t i = 0; i + 1 < path.corners.size(); ++i) {
            EXPECT_FALSE(CrossesFootprint(path.corners[i], path.corners[i + 1], min, max))
                << "leg " << leg << " corner " << i;
        }
    }
    // Straight through the ride is the short way: the mesh path goes round it.
    const glm::vec3 behind = ride->GetTransform().Position() + glm::vec3(0.0f, 0.0f, 3.5f);
    const eng::nav::NavMeshPath around = nav.CalculatePath(to, behind);
    // A straight line has two corners, so a third one proves at least one turn.
    ASSERT_GE(around.corners.size(), 3u) << "it has to turn";
    for (std::size_t i = 0; i + 1 < around.corners.size(); ++i) {
        EXPECT_FALSE(CrossesFootprint(around.corners[i], around.corners[i + 1], min, max)) << "corner " << i;
    }

    // An agent set off from the entrance walks each leg of the chain and never steps onto the ride.
    eng::GameObject& walker = engine.CreateGameObject("Walker");
    walker.GetTransform().SetPosition(from);
    auto& agent = walker.AddComponent<eng::nav::NavMeshAgent>();
    // Gives the new agent one frame before its first destination is set.
    engine.RunFrames(1);
    bool entered = false;
    // Starts at 1 because the walker has already been placed at the entrance.
    for (std::size_t leg = 1; leg < chain.size(); ++leg) {
        ASSERT_TRUE(agent.SetDestination(chain[leg])) << "leg " << leg;
        // Up to 1200 frames, 20 seconds, for each leg, ending early once the walker is within 0.6.
        // The limit keeps a stuck agent from looping forever; the check after the loop reports it.
        for (int frame = 0; frame < 60 * 20 && glm::distance(walker.GetTransform().Position(), chain[leg]) > 0.6f;
             ++frame) {
            engine.RunFrames(1);
            const glm::vec3 p = walker.GetTransform().Position();
            // Stays true once set, so a single frame inside the box fails the test even if the
            // walker leaves it again.
            entered = entered || (p.x > min.x && p.x < max.x && p.z > min.z && p.z < max.z);
        }
        EXPECT_LE(glm::distance(walker.GetTransform().Position(), chain[leg]), 0.6f) << "leg " << leg;
    }
    EXPECT_FALSE(entered);

    const nlohmann::json summary = App().Summary();
    ASSERT_TRUE(summary.contains("rides")) << summary.dump();
    const nlohmann::json& listed = eng::test::ListedRide(summary, "first_ride");
    EXPECT_EQ(listed["name"], "First Ride Plot");
    EXPECT_EQ(listed["unlocked"], true);
    EXPECT_EQ(listed["seats"], 2);
    // No customer has ridden yet, so riders, cycles and waiting money are all still zero.
    EXPECT_EQ(listed["riders"], 0);
    EXPECT_EQ(listed["cycles"], 0);
    EXPECT_EQ(listed["moneyWaiting"], 0.0);
    EXPECT_TRUE(listed.contains("moneyStack"));
    for (const auto& line : logs->Lines()) {
        // Levels are ordered by severity: a line at Error or above fails the test, while warnings
        // pass.
        EXPECT_LT(line.level, eng::log::Level::Error) << line.text;
    }
}

}  // namespace
}  // namespace first_ride_run_test

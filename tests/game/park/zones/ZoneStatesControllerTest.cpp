/*
 * Checks which of three state objects is active as four zones are unlocked one by one. The
 * controller gets both lists inside a batch, one frame runs, and then each Unlock() is followed at
 * once by a look at the active objects, with no frame between, so the switch has to happen within
 * the call.
 */
#include "game/park/zones/ZoneStatesController.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace zones_test {
namespace {

class ZoneStatesControllerTest : public eng::test::SceneFixture {};

TEST_F(ZoneStatesControllerTest, ShowsTheObjectOfTheNumberOfUnlockedZonesAndNoneBeyondTheList)
{
    std::vector<UnlockableController*> zones;
    std::vector<eng::GameObject*> objects;
    ZoneStatesController* states = nullptr;
    {
        eng::Engine::Batch batch(engine);
        for (int i = 0; i < 4; ++i) {
            zones.push_back(&Create("Zone").AddComponent<UnlockableController>());
        }
        for (int i = 0; i < 3; ++i) {
            objects.push_back(&Create("State"));
        }
        states = &Create("States").AddComponent<ZoneStatesController>();
        for (UnlockableController* zone : zones) {
            states->zonesUnlockables.emplace_back(zone);
        }
        for (eng::GameObject* object : objects) {
            states->states.emplace_back(object);
        }
    }
    auto shown = [&] {
        std::vector<int> on;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]->ActiveSelf()) {
                on.push_back(static_cast<int>(i));
            }
        }
        return on;
    };
    RunFrames(1);
    EXPECT_EQ(shown(), std::vector<int>{0}) << "no zone unlocked";
    // With no zone or one zone unlocked the first object shows, with two the second, with three
    // the third. Four would need index 3, past the list of three, so nothing shows.
    const std::vector<std::vector<int>> expected = {{0}, {1}, {2}, {}};
    for (std::size_t i = 0; i < zones.size(); ++i) {
        zones[i]->Unlock();
        EXPECT_EQ(shown(), expected[i]) << i + 1 << " unlocked";
    }
}

}  // namespace
}  // namespace zones_test

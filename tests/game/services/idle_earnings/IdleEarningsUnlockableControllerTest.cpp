/*
 * Checks the list of idle-earnings unlockables behind the static lookup: which station answers for
 * a resource id while several are alive, and how a destroyed one drops out. The fixture makes each
 * station with its resource id already set, and the test destroys them one by one, comparing
 * addresses so that two wood stations can be told apart.
 */
#include "game/services/idle_earnings/IdleEarningsUnlockableController.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace idle_earnings_unlockable_test {

using Bexfield::InternalDevelopment::IdleEarnings::Scripts::Unlockables::IdleEarningsUnlockableController;

class IdleEarningsUnlockableControllerTest : public eng::test::SceneFixture {
protected:
    IdleEarningsUnlockableController& MakeStation(const std::string& resourceId)
    {
        // The creation hook waits until the batch closes, so the station already has its
        // resourceId when the hook runs.
        eng::Engine::Batch batch(engine);
        auto& station = Create(resourceId + "Station").AddComponent<IdleEarningsUnlockableController>();
        station.resourceId = resourceId;
        return station;
    }
};

TEST_F(IdleEarningsUnlockableControllerTest, TheLookupFindsTheFirstLiveStationOfAResourceAndNeverADestroyedOne)
{
    EXPECT_TRUE(IdleEarningsUnlockableController::Controllers().empty()) << "nothing left over from earlier engines";
    auto& wood = MakeStation("wood");
    auto& iron = MakeStation("iron");
    auto& secondWood = MakeStation("wood");
    EXPECT_EQ(IdleEarningsUnlockableController::GetIdleUnlockableControllerById("wood"), &wood);
    EXPECT_EQ(IdleEarningsUnlockableController::GetIdleUnlockableControllerById("iron"), &iron);
    EXPECT_EQ(IdleEarningsUnlockableController::GetIdleUnlockableControllerById("glass"), nullptr);
    EXPECT_EQ(IdleEarningsUnlockableController::Controllers().size(), 3U);

    engine.Destroy(wood.GetGameObject());
    EXPECT_EQ(IdleEarningsUnlockableController::GetIdleUnlockableControllerById("wood"), &secondWood)
        << "gone at once, before its memory is freed";
    // With both wood stations gone, a frame lets the engine finish the destruction, and the list
    // must hold iron alone.
    engine.Destroy(secondWood.GetGameObject());
    RunFrames(1);
    EXPECT_EQ(IdleEarningsUnlockableController::GetIdleUnlockableControllerById("wood"), nullptr);
    EXPECT_EQ(IdleEarningsUnlockableController::Controllers(), (std::vector<IdleEarningsUnlockableController*>{&iron}));
}

}  // namespace idle_earnings_unlockable_test

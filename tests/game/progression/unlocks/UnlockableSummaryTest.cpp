/*
 * Builds two unlockable objects, one with a pay area nested below it and one switched off and
 * without a price, then compares the JSON summary of the scene with a literal. The currencies are
 * registered first, because the prices look them up by id. One frame runs between building the
 * scene and taking the summary.
 */
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/EconomyRecords.h"
#include "game/player/interaction/InteractionController.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/progression/unlocks/UnlockableSummary.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace unlockable_summary_test {

class UnlockableSummaryTest : public eng::test::SceneFixture {};

TEST_F(UnlockableSummaryTest, ListsEveryUnlockableWithWhereThePlayerPaysAndWhatIsOwed)
{
    auto& records = IdleFramework::EconomyRecords::Of(engine);
    records.AddCurrency("money", "money", "money");
    records.AddCurrency("wood", "wood", "wood");
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& ride = Create("Carousel");
        ride.GetTransform().SetPosition({10, 0, 5});
        auto& carousel = ride.AddComponent<UnlockableController>();
        carousel.costsA = {IdleFramework::CurrencyAmount(records.FindCurrency("money"), 120),
                           IdleFramework::CurrencyAmount(records.FindCurrency("wood"), 8)};
        eng::GameObject& visuals = Create("Visuals", &ride.GetTransform());
        // The area sits two levels below the ride. The summary has to report its position (12, 0,
        // 2), not the ride's own (10, 0, 5).
        eng::GameObject& area = Create("PayArea", &visuals.GetTransform());
        area.GetTransform().SetPosition({12, 0, 2});
        area.AddComponent<InteractionController>();

        eng::GameObject& store = Create("Store");
        // With no interaction area below it, the store's own position stands in as its pay area.
        store.GetTransform().SetPosition({-4, 0, 1});
        auto& storeUnlockable = store.AddComponent<UnlockableController>();
        storeUnlockable.unlockable = false;
        // A switched-off object must still be listed; having no costs, it gets an empty
        // "remaining" object rather than none.
        store.SetActive(false);
    }
    RunFrames(1);

    nlohmann::json summary;
    SummariseUnlockables(engine, summary);
    const nlohmann::json expected = R"([
        {"name": "Carousel", "payArea": [12.0, 0.0, 2.0], "unlocked": false, "unlockable": true,
         "remaining": {"money": 120.0, "wood": 8.0}},
        {"name": "Store", "payArea": [-4.0, 0.0, 1.0], "unlocked": false, "unlockable": false, "remaining": {}}
    ])"_json;
    // The whole array is compared, so a missing entry, an extra one or a different order fails
    // too.
    EXPECT_EQ(summary["unlockables"], expected) << summary.dump(2);
}

}  // namespace unlockable_summary_test

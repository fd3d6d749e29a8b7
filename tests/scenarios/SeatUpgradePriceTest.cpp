// The shipped seat upgrade's price follows the "different_coin_prices" flag: its curve is chosen once, when the park
// is built, from the flag as it stands then (the feature list's default until the remote values have arrived), and
// reaches the price the player pays.
#include "game/GameApp.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/framework/economy/UpgradeController.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

/// The money prices of the first ride's seat levels 0 to 2 after two seconds of the shipped game, whose feature list
/// has the flag on or off from the start.
std::vector<double> FirstRideSeatPrices(bool differentCoinPrices)
{
    eng::test::TempDir saves;
    eng::test::TempDir data;
    std::filesystem::copy(QUORVALE_DATA_DIR, data.Path(), std::filesystem::copy_options::recursive);
    std::ofstream(data.Path() / "services/remote_features.json")
        << R"({"features": [{"featureId": "different_coin_prices", "featureState": )"
        << (differentCoinPrices ? "true" : "false") << "}]}";
    GameOptions options;
    options.dataDir = data.Path();
    options.saveDir = saves.Path();
    GameApp app(options);
    std::string error;
    EXPECT_TRUE(app.Boot(error)) << error;
    app.GetEngine().RunFrames(120);
    std::vector<double> prices;
    for (auto* upgrade : app.GetEngine().FindObjectsOfType<IdleFramework::UpgradeController>(true)) {
        if (upgrade->Id() != "first_ride_seats") {
            continue;
        }
        for (int level = 0; level < 3; ++level) {
            prices.push_back(upgrade->GetPricesAtLevel(level).Prices().at(0).Value());
        }
        EXPECT_EQ(upgrade->CurrentPrices().Prices().at(0).Value(), prices[0]);
    }
    app.Quit();
    return prices;
}

TEST(SeatUpgradePriceTest, TheRemoteFlagSwitchesTheSeatPricesToTheirAlternativeCurve)
{
    EXPECT_EQ(FirstRideSeatPrices(false), (std::vector<double>{25, 50, 80}));
    EXPECT_EQ(FirstRideSeatPrices(true), (std::vector<double>{35, 65, 100}));
}

}  // namespace

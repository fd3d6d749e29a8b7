/*
 * Sets up upgrades on the fixture's saved entity and checks what they cost, when they may be
 * levelled and what they store. Tests configure an upgrade in the MakeUpgrade callback, drive it
 * with LevelUp, Upgrade, SetLevel or a saved bag, and read back level and prices. Prices are lists
 * of currency amounts read by position, so the order given to Price matters. Payment tests work on
 * the fixture's shared wallet, where index 0 of currencies is money and index 1 is wood.
 */
#include "game/framework/economy/UpgradeController.h"
#include "game/framework/economy/UpgradeData.h"
#include "game/framework/save/SavedEntityData.h"
#include "tests/game/framework/economy/EconomyFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace economy_test {

using IdleFramework::CurrencyAmount;
using IdleFramework::IncreaseMethod;
using IdleFramework::UnlockMethod;
using IdleFramework::UpgradeController;
using UpgradePrice = IdleFramework::UpgradeController::UpgradePrice;

class UpgradeControllerTest : public EconomyFixture {
protected:
    UpgradeControllerTest() { BuildEconomy(); }

    // Adds the entries one by one in the given order, which tests rely on when they read
    // Prices()[1] for the second currency.
    UpgradePrice Price(std::vector<std::pair<const char*, double>> entries)
    {
        UpgradePrice price;
        for (const auto& [currency, value] : entries) {
            price.AddPrice(CurrencyAmount(Record(currency), value));
        }
        return price;
    }

    /// An upgrade on the economy's saved entity, set up before its hooks run, as a scene load does.
    UpgradeController& MakeUpgrade(const std::string& name, const std::function<void(UpgradeController&)>& setUp)
    {
        // The batch ends when this local is destroyed at return, so the defaults below and
        // whatever setUp writes are in place by then.
        eng::Engine::Batch batch(engine);
        auto& upgrade = Create(name, &saved->GetGameObject().GetTransform()).AddComponent<UpgradeController>();
        // The prefix becomes part of the save key: an upgrade named "Saved" keeps its level under
        // "Saved_level".
        upgrade.prefix = name;
        // A default of 100 money, written before setUp so that a test can replace it.
        upgrade.basePrices = Price({{"money", 100}});
        setUp(upgrade);
        return upgrade;
    }

    // Reads the first entry only, so the upgrade must have at least one price. Tests with two
    // currencies index Prices() themselves.
    static double MoneyPrice(const UpgradeController& upgrade) { return upgrade.CurrentPrices().Prices()[0].Value(); }
};

// Value adds the same 50 each time: 100, 150, 200. Percent compounds: 100 * 1.5 = 150, then 150 *
// 1.5 = 225. Curve does not accumulate: the line from (1, 10) to (2, 20) gives 10 at level 0 and
// 20 at level 1, each added to the base of 100.
TEST_F(UpgradeControllerTest, PricesEachLevelByItsGrowthRule)
{
    struct Row {
        const char* name;
        IncreaseMethod method;
        std::vector<double> prices;  ///< at levels 0, 1, 2, ...
    };
    const std::vector<Row> rows = {
        {"Value", IncreaseMethod::Value, {100, 150, 200}},
        {"Percent", IncreaseMethod::Percent, {100, 150, 225}},  // the increase is a fraction: 0.5 is 50 % more
        {"Curve", IncreaseMethod::Curve, {110, 120}},           // the curve is read at level + 1
    };
    for (const Row& row : rows) {
        UpgradeController& upgrade = MakeUpgrade(row.name, [&](UpgradeController& u) {
            u.increaseMethod = row.method;
            // Value reads this number as an amount of money, Percent as a fraction. The Curve row
            // gets 0.5 as well, and its expected prices show that it plays no part there.
            u.priceIncreases = Price({{"money", row.method == IncreaseMethod::Value ? 50.0 : 0.5}});
            // Set for each row, so the Value and Percent rows also prove that a curve is ignored
            // unless the method asks for it.
            u.priceCurves = {eng::Curve::Linear(1, 10, 2, 20)};
        });
        // The price is checked before the level is raised, so the loop index equals the upgrade's
        // level at the check.
        for (std::size_t level = 0; level < row.prices.size(); ++level) {
            EXPECT_DOUBLE_EQ(MoneyPrice(upgrade), row.prices[level]) << row.name << " at level " << level;
            upgrade.LevelUp(1);
        }
    }
}

// With priceIncreases left empty, percent growth has nothing to apply, so the level moves to 4
// while the price stays 100.
TEST_F(UpgradeControllerTest, WithoutIncreasesThePriceStaysAtTheBasePrice)
{
    UpgradeController& upgrade =
        MakeUpgrade("Flat", [](UpgradeController& u) { u.increaseMethod = IncreaseMethod::Percent; });
    upgrade.LevelUp(4);
    EXPECT_EQ(upgrade.CurrentLevel(), 4);
    EXPECT_DOUBLE_EQ(MoneyPrice(upgrade), 100.0);
}

TEST_F(UpgradeControllerTest, StopsAtItsCapAndStillAnnouncesEveryLevelUp)
{
    UpgradeController& upgrade = MakeUpgrade("Capped", [](UpgradeController& u) {
        u.maxLevel = 3;
        u.level = 1;
    });
    int upgrades = 0;
    eng::ScopedConnection c = upgrade.OnUpgrade().Connect([&](UpgradeController&) { ++upgrades; });

    // 1 + 5 would be 6, so the level is cut to 3. The signal fires once for the call, not once for
    // each level gained.
    upgrade.LevelUp(5);
    EXPECT_EQ(upgrade.Level(), 3);
    EXPECT_EQ(upgrades, 1);
    EXPECT_TRUE(upgrade.IsMaxLevel());
    EXPECT_FALSE(upgrade.CanLevelUp());

    // Cleared first, so the dirty check below can only be met by the next LevelUp, which marks the
    // entity although the level cannot rise.
    saved->SetDirty(false);
    upgrade.LevelUp(1);
    EXPECT_EQ(upgrade.Level(), 3);
    EXPECT_EQ(upgrades, 2);
    EXPECT_TRUE(saved->IsDirty());

    upgrade.SetLevel(9);  // a level set from outside is capped in what the upgrade shows
    EXPECT_EQ(upgrade.CurrentLevel(), 3);
    EXPECT_EQ(upgrade.CurrentRelativeLevel(), 3);
}

// The two questions about a cap of 0 get different answers: level 2 is not trimmed to 0, yet it
// counts as being at the maximum and blocks further levelling.
TEST_F(UpgradeControllerTest, ACapOfZeroCapsNothingYetCountsAsReached)
{
    UpgradeController& zero = MakeUpgrade("Zero", [](UpgradeController& u) {
        u.maxLevel = 0;
        u.level = 2;
    });
    EXPECT_EQ(zero.CurrentLevel(), 2);
    EXPECT_TRUE(zero.IsMaxLevel());
    EXPECT_FALSE(zero.CanLevelUp());

    // maxLevel keeps its default here, and even level 500 does not reach it.
    UpgradeController& none = MakeUpgrade("None", [](UpgradeController& u) { u.level = 500; });
    EXPECT_FALSE(none.IsMaxLevel());
    EXPECT_TRUE(none.CanLevelUp());
}

// The base costs 100 + 3 * 50 = 250 at level 3, and 300 at level 4. For the inherited price,
// Percent uses the increase as a plain factor: 2 gives 250 * 2 = 500, then 600. This differs from
// priceIncreases, where 0.5 means half as much again.
TEST_F(UpgradeControllerTest, AChildFollowsItsBaseUpgradesLevelPriceAndUnlock)
{
    UpgradeController& base = MakeUpgrade("Base", [&](UpgradeController& u) {
        u.level = 3;
        u.priceIncreases = Price({{"money", 50}});
    });
    UpgradeController& child = MakeUpgrade("Child", [&](UpgradeController& u) {
        u.baseUpgrade = &base;
        u.level = 2;
        u.inheritLevel = true;
        u.inheritPriceMethod = UpgradeController::InheritPriceMethod::CurrentPrice;
        u.baseUpgradeIncreaseMethod = IncreaseMethod::Percent;
        u.baseUpgradeIncrease = 2;
        u.unlocksAtBaseUpgradeLevel = 4;
    });
    // The inherited level is the sum 3 + 2 = 5, while the relative level stays the child's own 2.
    EXPECT_EQ(child.CurrentLevel(), 5);
    EXPECT_EQ(child.CurrentRelativeLevel(), 2);
    // The base is at level 3 and the child asks for 4, so one more base level opens it.
    EXPECT_FALSE(child.Unlocked());
    EXPECT_FALSE(child.CanLevelUp());
    EXPECT_DOUBLE_EQ(child.CurrentBasePrice().Prices()[0].Value(), 500.0);  // the base's 250, doubled

    base.LevelUp(1);  // re-prices and unlocks the child at once
    EXPECT_EQ(child.CurrentLevel(), 6);
    EXPECT_TRUE(child.Unlocked());
    EXPECT_DOUBLE_EQ(child.CurrentBasePrice().Prices()[0].Value(), 600.0);
}

// The child leaves its increase and method at their defaults, which turn the base price of 100
// into 101. Its unlock depends on the base reaching maxLevel, here 2, instead of on a level
// number.
TEST_F(UpgradeControllerTest, AChildWaitsForItsBaseUpgradesMaxLevelWhenAskedTo)
{
    UpgradeController& base = MakeUpgrade("Base", [](UpgradeController& u) { u.maxLevel = 2; });
    UpgradeController& child = MakeUpgrade("Child", [&](UpgradeController& u) {
        u.baseUpgrade = &base;
        u.unlocksAtBaseUpgradeLevelMethod = UnlockMethod::MaxLevel;
        u.inheritPriceMethod = UpgradeController::InheritPriceMethod::BasePrice;  // Value: base price + 1
    });
    EXPECT_FALSE(child.Unlocked());
    EXPECT_DOUBLE_EQ(child.CurrentBasePrice().Prices()[0].Value(), 101.0);
    base.LevelUp(2);
    EXPECT_TRUE(child.Unlocked());
}

TEST_F(UpgradeControllerTest, UpgradePaysEveryPriceOrNothing)
{
    UpgradeController& upgrade = MakeUpgrade("Two prices", [&](UpgradeController& u) {
        u.basePrices = Price({{"money", 100}, {"wood", 10}});
    });
    // Money alone would suffice, but wood is one short. The refused Upgrade must therefore leave
    // the money untouched as well.
    currencies[0]->SetAmount(150);
    currencies[1]->SetAmount(9);
    EXPECT_FALSE(upgrade.CanUpgrade());
    upgrade.Upgrade();
    EXPECT_EQ(upgrade.Level(), 0);
    EXPECT_EQ(currencies[0]->Amount(), 150.0);
    EXPECT_EQ(currencies[1]->Amount(), 9.0);

    // A free upgrade skips both the affordability check and the payment: wood is still 9 and the
    // level rises.
    upgrade.SetFreeUpgrade(true);
    upgrade.Upgrade();
    EXPECT_EQ(upgrade.Level(), 1);
    EXPECT_EQ(currencies[0]->Amount(), 150.0);
    EXPECT_EQ(currencies[1]->Amount(), 9.0);

    upgrade.ClearFreeUpgrade();
    // Exactly the price is enough: 150 - 100 leaves 50 money, and 10 - 10 leaves 0 wood.
    currencies[1]->SetAmount(10);
    upgrade.Upgrade();
    EXPECT_EQ(upgrade.Level(), 2);
    EXPECT_EQ(currencies[0]->Amount(), 50.0);
    EXPECT_EQ(currencies[1]->Amount(), 0.0);
}

// The entries add up to 120 money against a balance of 100, so checking them one at a time would
// wrongly allow the purchase.
TEST_F(UpgradeControllerTest, TwoPricesInOneCurrencyMustBeCoveredTogether)
{
    UpgradeController& upgrade = MakeUpgrade("Doubled", [&](UpgradeController& u) {
        u.basePrices = Price({{"money", 60}, {"money", 60}});
    });
    currencies[0]->SetAmount(100);  // covers each entry, not both
    EXPECT_FALSE(upgrade.CanUpgrade());
    upgrade.Upgrade();
    EXPECT_EQ(currencies[0]->Amount(), 100.0);
    EXPECT_EQ(upgrade.Level(), 0);
}

TEST_F(UpgradeControllerTest, AFreeUpgradeRunsOutAfterItsGameTime)
{
    UpgradeController& upgrade = MakeUpgrade("Free", [](UpgradeController&) {});
    upgrade.SetFreeUpgrade(true, 5);
    // 4.9 seconds stays just inside the limit of 5, and the further 0.2 brings the total to 5.1,
    // just past it.
    RunFor(4.9);
    EXPECT_TRUE(upgrade.FreeUpgrade());
    RunFor(0.2);
    EXPECT_FALSE(upgrade.FreeUpgrade());

    // The second call must cancel the pending one-second limit, otherwise the upgrade would stop
    // being free during the 2 seconds run below.
    upgrade.SetFreeUpgrade(true, 1);
    upgrade.SetFreeUpgrade(true);  // no timeout: the earlier one no longer applies
    RunFor(2);
    EXPECT_TRUE(upgrade.FreeUpgrade());
}

TEST_F(UpgradeControllerTest, ASavedLevelRepricesTheUpgradeAtLoad)
{
    UpgradeController& upgrade = MakeUpgrade("Saved", [&](UpgradeController& u) {
        u.priceIncreases = Price({{"money", 50}});
        u.upgradeData = records->AddUpgrade("saved");
    });
    auto bag = std::make_shared<EntitySaveSystem::SavedEntityData>();
    bag->SetValue("Saved_level", 7);
    // Handing the bag to the entity makes the upgrade load at once: level 7 costs 100 + 7 * 50 =
    // 450, and the record receives the same level and price.
    saved->SetSaveState(bag);
    EXPECT_EQ(upgrade.Level(), 7);
    EXPECT_DOUBLE_EQ(MoneyPrice(upgrade), 450.0);
    EXPECT_EQ(records->FindUpgrade("saved")->currentLevel, 7);
    EXPECT_DOUBLE_EQ(records->FindUpgrade("saved")->currentPrice.Prices()[0].Value(), 450.0);

    upgrade.LevelUp(1);
    EntitySaveSystem::SavedEntityData written;
    upgrade.SaveState(written);
    // The fallback of -1 is no possible result here, so a missing key would fail the check.
    EXPECT_EQ(written.GetValue<int>("Saved_level", -1), 8);

    // A negative stored level is refused and the current level of 8 is kept, not reset to 0.
    EntitySaveSystem::SavedEntityData bad;
    bad.SetValue("Saved_level", -3);
    upgrade.LoadSavedState(bad);
    EXPECT_EQ(upgrade.Level(), 8);
}

TEST_F(UpgradeControllerTest, TheRecordAnnouncesEveryValidation)
{
    UpgradeController& upgrade = MakeUpgrade(
        "Mirrored", [&](UpgradeController& u) { u.upgradeData = records->AddUpgrade("mirrored", "Mirrored", "star"); });
    int announced = 0;
    // Connected after the upgrade was made, so only the two calls below are counted. The second
    // changes nothing and is still announced.
    eng::ScopedConnection c = records->FindUpgrade("mirrored")->OnInvalidate().Connect([&](auto&) { ++announced; });
    upgrade.Validate();
    upgrade.Validate();
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(upgrade.Title(), "Mirrored");
    EXPECT_EQ(upgrade.Currency(), Record("money").get());  // money when no currency is set
}

// Two base prices need two curves. A single curve is refused and nothing is stored; two are
// accepted and matched to the prices by position.
TEST_F(UpgradeControllerTest, RefusesPriceCurvesThatDoNotCoverEveryCurrency)
{
    UpgradeController& upgrade = MakeUpgrade("Curves", [&](UpgradeController& u) {
        u.basePrices = Price({{"money", 100}, {"wood", 5}});
        u.increaseMethod = IncreaseMethod::Curve;
    });
    EXPECT_FALSE(upgrade.TryOverrideCurvePrice({eng::Curve::Linear(0, 1, 1, 2)}));
    EXPECT_TRUE(upgrade.priceCurves.empty());
    EXPECT_TRUE(upgrade.TryOverrideCurvePrice({eng::Curve::Linear(0, 0, 10, 10), eng::Curve::Linear(0, 0, 10, 20)}));
    // Validate recomputes the prices. At level 0 the second curve is read at 1, where the line
    // from (0, 0) to (10, 20) gives 2, so wood costs 5 + 2 = 7.
    upgrade.Validate();
    EXPECT_DOUBLE_EQ(upgrade.CurrentPrices().Prices()[1].Value(), 7.0);
}

}  // namespace economy_test

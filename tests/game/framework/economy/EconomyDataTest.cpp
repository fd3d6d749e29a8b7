/*
 * Feeds authored JSON to the registered component readers and to the record parser, and checks
 * both the values that arrive and the messages about those that cannot be used. Component reads go
 * through the registry entry for the component's type, with a fixed file name and object path that
 * then appear in the messages. Bad input does not stop a read: a value is corrected, a list is
 * dropped or a reference stays null, and the component remains usable. The last tests cover the
 * record files as a whole, both shipped and missing.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Diagnostics.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Records.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/EconomyComponents.h"
#include "game/framework/economy/LevelController.h"
#include "game/framework/economy/UpgradeController.h"
#include "game/framework/economy/UpgradeData.h"
#include "tests/game/framework/economy/EconomyFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace economy_test {

using IdleFramework::UpgradeController;

// Adds a registry holding the economy components to the economy fixture, whose records supply the
// currencies and upgrades that the JSON refers to by id.
class EconomyDataTest : public EconomyFixture {
protected:
    EconomyDataTest() { RegisterEconomyComponents(registry); }

    /// Reads an authored component as the scene loader does; the messages of the read.
    eng::data::Diagnostics Read(eng::Component& component, const nlohmann::json& json)
    {
        // The context writes into this object during the read, and its file and object path become
        // the start of each message, as in "scenes/Game.json: Park/Upgrade: ...".
        eng::data::Diagnostics diagnostics;
        eng::data::ReadContext context("scenes/Game.json", "Park/Upgrade", diagnostics);
        const auto* entry = registry.Find(component.TypeName());
        EXPECT_NE(entry, nullptr) << component.TypeName();
        // The expectation above records a failure but does not stop the function, so the pointer
        // still has to be checked before it is used.
        if (entry != nullptr) {
            entry->read(component, json, context);
        }
        return diagnostics;
    }

    // Matches part of a message, so a test may leave out the file name or the wording that
    // follows.
    static bool Says(const eng::data::Diagnostics& found, const std::string& text)
    {
        for (const auto& item : found.Items()) {
            if (item.ToString().find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    eng::data::ComponentRegistry registry;
};

// The upgrade record is added before the read, because the reader resolves ids to records at once.
// The fields afterwards hold the same record objects as the store, and the method names have
// become enum values.
TEST_F(EconomyDataTest, ReadsAnAuthoredUpgradeWithItsRecords)
{
    records->AddUpgrade("seats");
    auto& upgrade = Create("Upgrade").AddComponent<UpgradeController>();
    const auto found = Read(upgrade, nlohmann::json::parse(R"({
        "id": "seats", "prefix": "seats", "upgradeData": "seats", "currency": "money",
        "basePrices": {"prices": [{"currencyData": "money", "value": 100}, {"currencyData": "wood", "value": 4}]},
        "increaseMethod": "Percent",
        "priceIncreases": {"prices": [{"currencyData": "money", "value": 0.15}, {"currencyData": "wood", "value": 0.5}]},
        "maxLevel": 5, "inheritPriceMethod": "BasePrice", "unlocksAtBaseUpgradeLevelMethod": "MaxLevel"
    })"));
    EXPECT_TRUE(found.Empty()) << (found.Empty() ? "" : found.Items().front().ToString());
    EXPECT_EQ(upgrade.GetUpgradeData(), records->FindUpgrade("seats").get());
    EXPECT_EQ(upgrade.basePrices.Prices()[1].GetCurrencyData(), Record("wood"));
    EXPECT_EQ(upgrade.inheritPriceMethod, UpgradeController::InheritPriceMethod::BasePrice);
    EXPECT_EQ(upgrade.increaseMethod, IdleFramework::IncreaseMethod::Percent);
}

// Two separate mistakes give two errors. The price of -100 becomes 0 but keeps its place, so wood
// stays at index 1; the increases, 1 entry for 2 base prices, are dropped as a whole.
TEST_F(EconomyDataTest, BadPricesAreNamedByObjectAndFieldAndPutRight)
{
    ExpectErrors();
    auto& upgrade = Create("Upgrade").AddComponent<UpgradeController>();
    const auto found = Read(upgrade, nlohmann::json::parse(R"({
        "basePrices": {"prices": [{"currencyData": "money", "value": -100}, {"currencyData": "wood", "value": 4}]},
        "priceIncreases": {"prices": [{"currencyData": "money", "value": 50}]}
    })"));
    EXPECT_EQ(found.ErrorCount(), 2);
    EXPECT_TRUE(Says(found, "scenes/Game.json: Park/Upgrade: basePrices.prices[0].value: a price cannot be -100"));
    EXPECT_TRUE(Says(found, "Park/Upgrade: priceIncreases.prices: 1 entries for 2 base prices"));
    EXPECT_EQ(upgrade.basePrices.Prices()[0].Value(), 0.0);
    EXPECT_TRUE(upgrade.priceIncreases.Prices().empty());
    upgrade.Validate();  // usable: no throw, the price stays at the base price
    EXPECT_EQ(upgrade.CurrentPrices().Prices()[1].Value(), 4.0);
}

// A list shorter than the base prices would leave a price without its entry, so it is an error and
// the list is emptied. A longer one still covers each price: 2 increases for 1 base price give a
// warning, and both are kept.
TEST_F(EconomyDataTest, TooFewPriceCurvesAreAnErrorAndExtraOnesAWarning)
{
    ExpectErrors();
    auto& few = Create("Upgrade").AddComponent<UpgradeController>();
    const auto tooFew = Read(few, nlohmann::json::parse(R"({
        "increaseMethod": "Curve",
        "basePrices": {"prices": [{"currencyData": "money", "value": 1}, {"currencyData": "iron", "value": 1}]},
        "priceCurves": [{"keys": [{"time": 0, "value": 0}]}]
    })"));
    EXPECT_TRUE(Says(tooFew, "priceCurves: 1 entries for 2 base prices"));
    EXPECT_TRUE(few.priceCurves.empty());

    auto& many = Create("Upgrade").AddComponent<UpgradeController>();
    const auto tooMany = Read(many, nlohmann::json::parse(R"({
        "basePrices": {"prices": [{"currencyData": "money", "value": 1}]},
        "priceIncreases": {"prices": [{"currencyData": "money", "value": 1}, {"currencyData": "iron", "value": 1}]}
    })"));
    EXPECT_EQ(tooMany.ErrorCount(), 0);
    EXPECT_EQ(tooMany.WarningCount(), 1);
    EXPECT_EQ(many.priceIncreases.Prices().size(), 2u);
}

// An unknown id leaves a null reference and a message that names the field, down to the index
// within a list.
TEST_F(EconomyDataTest, AnUnknownCurrencyOrUpgradeIsNamedWithItsField)
{
    ExpectErrors();
    auto& upgrade = Create("Upgrade").AddComponent<UpgradeController>();
    const auto found = Read(upgrade, nlohmann::json::parse(R"({
        "currency": "gold", "upgradeData": "nothing",
        "basePrices": {"prices": [{"currencyData": "money", "value": 1}, {"currencyData": "gems", "value": 1}]}
    })"));
    EXPECT_TRUE(Says(found, "Park/Upgrade: currency: unknown currency \"gold\""));
    EXPECT_TRUE(Says(found, "Park/Upgrade: upgradeData: unknown upgrade \"nothing\""));
    EXPECT_TRUE(Says(found, "Park/Upgrade: basePrices.prices[1].currencyData: unknown currency \"gems\""));
    EXPECT_EQ(upgrade.currency, nullptr);
    ASSERT_EQ(upgrade.basePrices.Prices().size(), 2u);  // the positions still line up with the other lists
    EXPECT_EQ(upgrade.basePrices.Prices()[1].GetCurrencyData(), nullptr);
}

// Each entry is wrong in its own way: money has a number as its icon, wood has a field that is not
// known, and iron is not an object at all. The set still counts as loaded, with two records.
TEST_F(EconomyDataTest, ARecordFileNamesTheRecordAndFieldItCannotUse)
{
    ExpectErrors();
    const auto set = eng::data::ParseRecords<IdleFramework::CurrencyData>(
        R"({"money": {"title": "Money", "icon": 7}, "wood": {"title": "Wood", "colour": "brown"}, "iron": 3})",
        "records/currencies.json");
    EXPECT_TRUE(set.loaded);
    EXPECT_EQ(set.records.size(), 2u);
    // Joins all messages into one text, so the checks do not depend on their order and a failure
    // can print everything that was said.
    const std::string all = [&] {
        std::string text;
        for (const auto& item : set.diagnostics.Items()) {
            text += item.ToString() + "\n";
        }
        return text;
    }();
    EXPECT_NE(all.find("records/currencies.json: money: icon:"), std::string::npos) << all;
    EXPECT_NE(all.find("records/currencies.json: wood: colour:"), std::string::npos) << all;
    EXPECT_NE(all.find("records/currencies.json: iron:"), std::string::npos) << all;
}

// Reads the real data directory into a new engine, so the fixture's own records cannot hide a gap.
// The order of the currencies is checked as well as their ids, and no warning or error may be
// logged.
TEST_F(EconomyDataTest, TheShippedRecordsLoadCleanlyInTheGamesOrder)
{
    eng::Engine fresh;
    ASSERT_TRUE(LoadEconomyRecords(fresh, QUORVALE_DATA_DIR));
    const auto& shipped = IdleFramework::EconomyRecords::Of(fresh).Currencies();
    // Stops the test on a different size, because the loop below indexes four entries.
    ASSERT_EQ(shipped.size(), 4u);
    const char* ids[] = {"money", "wood", "iron", "glass"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shipped[i]->Id(), ids[i]);
        EXPECT_FALSE(shipped[i]->Title().empty());
    }
    EXPECT_EQ(logs->Count(eng::log::Level::Warn) + logs->Count(eng::log::Level::Error), 0);
}

// A failed load returns false and leaves the store as it was. The same record object must come
// back, not an equal one, since components such as the upgrade controller hold pointers to
// records.
TEST_F(EconomyDataTest, AMissingRecordFileKeepsTheRecordsAlreadyKnown)
{
    ExpectErrors();
    const auto before = records->FindCurrency("money");
    EXPECT_FALSE(records->Load("/nowhere/records"));
    EXPECT_EQ(records->FindCurrency("money"), before);
    EXPECT_EQ(records->Currencies().size(), 4u);
}

}  // namespace economy_test

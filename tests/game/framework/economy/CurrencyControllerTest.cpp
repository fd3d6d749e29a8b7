/*
 * Checks how a currency's balance is changed, limited, saved and loaded, and how a price finds the
 * controller of its currency. The economy fixture supplies controllers, a manager and a saved
 * entity; a controller copies its amount into its currency record and tells listeners about
 * changes. Loading goes the other way, from a bag of keyed values into the controller and on to
 * the record. Prices hold a record and a value, and look up the matching controller when they are
 * used.
 */
#include "game/framework/economy/CurrencyAmount.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/save/SavedEntityData.h"
#include "tests/game/framework/economy/EconomyFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace economy_test {

using IdleFramework::CurrencyController;
using IdleFramework::IdleEntityController;

// Adds nothing of its own. BuildEconomy(1) gives a money controller at index 0, and
// BuildEconomy(2) adds wood at index 1.
class CurrencyControllerTest : public EconomyFixture {};

// A removal is taken whole or not at all: 9.99 does not cover 10 and stays 9.99. A negative
// removal counts as covered and adds, so 10 less -5 leaves 15.
TEST_F(CurrencyControllerTest, TryRemoveAmountTakesOnlyWhatTheBalanceCovers)
{
    struct Row {
        double balance;
        double removed;
        bool taken;
        double left;
    };
    const std::vector<Row> rows = {
        {10, 10, true, 0},
        {9.99, 10, false, 9.99},
        {10, -5, true, 15},
        {0, 0, true, 0},
        {0, 0.01, false, 0},
        {5, std::numeric_limits<double>::quiet_NaN(), false, 5},  // nothing is taken for a value that is no number
    };
    BuildEconomy(1);
    CurrencyController& money = *currencies[0];
    for (const Row& row : rows) {
        // Sets the balance afresh, so no row depends on the one before.
        money.SetAmount(row.balance);
        EXPECT_EQ(money.TryRemoveAmount(row.removed), row.taken) << row.balance << " - " << row.removed;
        EXPECT_DOUBLE_EQ(money.Amount(), row.left) << row.balance << " - " << row.removed;
    }
}

// Adding and setting both stop at zero: 30 with -50 added would be -20 and becomes 0. The
// manager's money calls work on the same controller, so 12 added on top of that 0 can be removed
// exactly once.
TEST_F(CurrencyControllerTest, TheBalanceNeverGoesBelowZero)
{
    BuildEconomy(1);
    CurrencyController& money = *currencies[0];
    money.SetAmount(30);
    money.AddAmount(-50);
    EXPECT_EQ(money.Amount(), 0.0);
    money.SetAmount(-5);
    EXPECT_EQ(money.Amount(), 0.0);
    manager->AddMoney(12);
    EXPECT_TRUE(manager->TryRemoveMoney(12));
    EXPECT_FALSE(manager->TryRemoveMoney(0.5));
    EXPECT_EQ(money.Amount(), 0.0);
}

// Two signals are counted, the controller's and the one on its currency record. A new amount
// raises both, validating raises only the controller's, and setting the same amount raises neither
// but still marks the entity for saving.
TEST_F(CurrencyControllerTest, AnUnchangedAmountRaisesNothingYetStillMarksTheSaveDirty)
{
    BuildEconomy(1);
    CurrencyController& money = *currencies[0];
    money.SetAmount(40);
    int invalidations = 0;
    int mirrorInvalidations = 0;
    // Declared after the counters that the lambdas capture, so the connections end before the
    // counters do.
    eng::ScopedConnection a = money.OnInvalidate().Connect([&](IdleEntityController&) { ++invalidations; });
    eng::ScopedConnection b = money.GetCurrencyData()->OnInvalidate().Connect([&](auto&) { ++mirrorInvalidations; });
    // Cleared after the first SetAmount(40), so the dirty flag seen below comes from the repeated
    // call.
    saved->SetDirty(false);

    money.SetAmount(40);
    EXPECT_EQ(invalidations, 0);
    EXPECT_TRUE(saved->IsDirty());

    money.SetAmount(41);
    EXPECT_EQ(invalidations, 1);
    EXPECT_EQ(mirrorInvalidations, 1);
    EXPECT_EQ(money.GetCurrencyData()->Amount(), 41.0);

    money.Validate();  // validating without a change of amount: the record stays quiet
    EXPECT_EQ(invalidations, 2);
    EXPECT_EQ(mirrorInvalidations, 1);
}

TEST_F(CurrencyControllerTest, StartsAtZeroOrItsAuthoredAmountUntilABagHoldsOne)
{
    eng::GameObject* root = nullptr;
    CurrencyController* unset = nullptr;
    CurrencyController* authored = nullptr;
    {
        // Prefixes, amount and record are all filled in before the batch closes; the amounts are
        // read only after that.
        eng::Engine::Batch batch(engine);
        root = &Create("Economy");
        saved = &root->AddComponent<EntitySaveSystem::SavedEntity>();
        saved->id = "economy";
        unset = &Create("wood", &root->GetTransform()).AddComponent<CurrencyController>();
        unset->prefix = "wood";
        authored = &Create("money", &root->GetTransform()).AddComponent<CurrencyController>();
        authored->prefix = "money";
        authored->amount = 250;
        authored->currencyData = Record("money");
    }
    EXPECT_EQ(unset->Amount(), 0.0);
    EXPECT_EQ(authored->Amount(), 250.0);
    EXPECT_EQ(Record("money")->Amount(), 250.0);

    auto bag = std::make_shared<EntitySaveSystem::SavedEntityData>();
    // The key is the prefix followed by "_amount". Only money has one here, so its 250 becomes 75
    // while wood keeps its 0.
    bag->SetValue("money_amount", 75.0);
    saved->SetSaveState(bag);
    EXPECT_EQ(authored->Amount(), 75.0);
    EXPECT_EQ(Record("money")->Amount(), 75.0);  // the mirror follows the load
    EXPECT_EQ(unset->Amount(), 0.0);             // no key: the current amount stays
}

// The prefix in the key lets several currencies share one bag without overwriting each other.
TEST_F(CurrencyControllerTest, RoundTripsItsAmountThroughABag)
{
    BuildEconomy(2);
    currencies[0]->SetAmount(1234.5);
    currencies[1]->SetAmount(7);
    EntitySaveSystem::SavedEntityData bag;
    currencies[0]->SaveState(bag);
    currencies[1]->SaveState(bag);
    // The fallback of -1 cannot be a balance, so a missing key would show up here.
    EXPECT_EQ(bag.GetValue<double>("money_amount", -1), 1234.5);
    EXPECT_EQ(bag.GetValue<double>("wood_amount", -1), 7.0);

    // Both are emptied first, so the amounts checked below can only have come from the bag.
    currencies[0]->SetAmount(0);
    currencies[1]->SetAmount(0);
    currencies[0]->LoadSavedState(bag);
    currencies[1]->LoadSavedState(bag);
    EXPECT_EQ(currencies[0]->Amount(), 1234.5);
    EXPECT_EQ(currencies[1]->Amount(), 7.0);
}

TEST_F(CurrencyControllerTest, ASavedAmountThatIsNoBalanceKeepsTheCurrentOne)
{
    BuildEconomy(1);
    CurrencyController& money = *currencies[0];
    money.SetAmount(90);
    // NaN needs care of its own: every ordered comparison with it is false, so a plain test for
    // less than zero would let it through.
    for (double bad : {-5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EntitySaveSystem::SavedEntityData bag;
        bag.SetValue("money_amount", bad);
        money.LoadSavedState(bag);
        EXPECT_EQ(money.Amount(), 90.0) << bad;
    }
    // A value of the wrong type is treated like a bad number: the current 90 stays.
    EntitySaveSystem::SavedEntityData text;
    text.SetValue("money_amount", "lots");
    money.LoadSavedState(text);
    EXPECT_EQ(money.Amount(), 90.0);
}

// The rule is finite and not negative. Zero and 1e300 both pass and replace the 90, while -5, NaN
// and infinity leave it.
TEST_F(CurrencyControllerTest, EverySavedBalanceLoadsOverTheCurrentOneAndOnlyNoBalanceIsRefused)
{
    // A player who spent everything saved exactly 0: it must load, not give the current (starting) money back.
    struct Case {
        double saved;
        double loaded;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {{0.0, 0.0}, {0.25, 0.25}, {1e300, 1e300}, {-5.0, 90.0}, {nan, 90.0}, {inf, 90.0}};
    BuildEconomy(1);
    CurrencyController& money = *currencies[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        money.SetAmount(90);
        EntitySaveSystem::SavedEntityData bag;
        bag.SetValue("money_amount", c.saved);
        money.LoadSavedState(bag);
        EXPECT_EQ(money.Amount(), c.loaded);
    }
}

// The first removal makes the price find and remember its controller. Once that one is destroyed,
// the price has to find the replacement through the shared record, and adding its value of 30 to
// 50 gives 80.
TEST_F(CurrencyControllerTest, AnAmountLooksItsCurrencyUpAgainOnceTheCachedOneIsGone)
{
    BuildEconomy(1);
    IdleFramework::CurrencyAmount price(Record("money"), 30);
    currencies[0]->SetAmount(100);
    EXPECT_TRUE(price.TryRemoveFromCurrency());
    EXPECT_EQ(price.Currency(), currencies[0]);

    engine.Destroy(currencies[0]->GetGameObject());
    RunFrames(1);
    auto& replacement =
        Create("money again", &saved->GetGameObject().GetTransform()).AddComponent<CurrencyController>();
    replacement.currencyData = Record("money");
    replacement.SetAmount(50);
    // Replaces the whole list, so the new controller is the one left to be found for money.
    manager->currencies = {eng::Ref<CurrencyController>(replacement)};

    EXPECT_EQ(price.Currency(), &replacement);
    EXPECT_TRUE(price.CanRemoveFromCurrency());
    price.AddToCurrency();
    EXPECT_EQ(replacement.Amount(), 80.0);
}

// The record for glass exists but no controller holds it. Both checks return false, adding has no
// effect, and the log names the currency.
TEST_F(CurrencyControllerTest, AnAmountWithoutACurrencyDoesNothingAndSaysSo)
{
    IdleFramework::CurrencyAmount price(Record("glass"), 5);
    BuildEconomy(1);  // no glass here
    EXPECT_FALSE(price.CanRemoveFromCurrency());
    EXPECT_FALSE(price.TryRemoveFromCurrency());
    price.AddToCurrency();
    EXPECT_TRUE(logs->Contains("no currency controller for 'glass'"));
}

// Clone has two forms: with a number it returns a copy that has the same currency and the new
// value, and with another amount it overwrites the object it is called on.
TEST_F(CurrencyControllerTest, CloneCopiesTheCurrencyAndValue)
{
    BuildEconomy(2);
    IdleFramework::CurrencyAmount wood(Record("wood"), 3);
    IdleFramework::CurrencyAmount copy = wood.Clone(8);
    EXPECT_EQ(copy.GetCurrencyData(), Record("wood"));
    EXPECT_EQ(copy.Value(), 8.0);
    IdleFramework::CurrencyAmount money(Record("money"), 1);
    // Looked up before cloning, so the price already remembers the money controller and the clone
    // has to let go of it.
    EXPECT_EQ(money.Currency(), currencies[0]);
    money.Clone(wood);
    EXPECT_EQ(money.Currency(), currencies[1]);  // the cache follows the new currency
    EXPECT_EQ(money.Value(), 3.0);
}

}  // namespace economy_test

// The pay-as-you-go level model: prices per level, payments and their completion, saved partial payments and the
// levels held back until a delivery station is bought.
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/SaveStore.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/services/idle_earnings/IdleEarningsUnlockableController.h"
#include "tests/game/progression/unlocks/UpgradableFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace upgradable_test {
namespace {

using EntitySaveSystem::SavedEntityData;
using Lines = std::vector<std::string>;
using Bexfield::InternalDevelopment::IdleEarnings::Scripts::Unlockables::IdleEarningsUnlockableController;

class UpgradableControllerTest : public UpgradableFixture {
protected:
    /// Every event of the upgradable as a line, in the order raised; spend and end lines tell whether the object's
    /// save was already marked dirty, and a level-up line the upgrade's level at that moment.
    void Listen(UpgradableController& upgradable)
    {
        // With no save entity the mark reads as clean, so upgradables built without one can be
        // listened to as well.
        auto dirty = [this] { return rideEntity != nullptr && rideEntity->IsDirty() ? " dirty" : " clean"; };
        connections_.emplace_back(upgradable.OnSpend().Connect(
            [this, dirty](UpgradableController&, const CurrencyAmountEventArgs& e) {
                events.push_back(fmt::format("spend {} {}{}", e.amount.GetCurrencyData()->Id(), e.amount.Value(),
                                             dirty()));
            }));
        connections_.emplace_back(
            upgradable.OnTransactionEnd().Connect([this, dirty] { events.push_back(std::string("end") + dirty()); }));
        // The level is read inside the handler, so "level up to 1" also proves that the upgrade
        // was raised before the event. The reset line below does the same for the new total cost.
        connections_.emplace_back(upgradable.OnLevelUp().Connect(
            [this] { events.push_back(fmt::format("level up to {}", upgrade->Level())); }));
        connections_.emplace_back(upgradable.OnCostReset().Connect([this, &upgradable] {
            events.push_back(fmt::format("reset {}", upgradable.CurrentTotalCost()));
        }));
    }
    // Drops events and log lines and lowers the dirty mark, so the checks that follow describe
    // only the next payment.
    void Clear()
    {
        events.clear();
        logs->Clear();
        if (rideEntity != nullptr) {
            rideEntity->SetDirty(false);
        }
    }
    int TransactionEndedLines() const
    {
        int count = 0;
        for (const auto& line : logs->Lines()) {
            count += line.text.find("Transaction Ended") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> events;

private:
    std::vector<eng::ScopedConnection> connections_;
};

TEST_F(UpgradableControllerTest, ALevelPriceWithAFreeEntryHasOneCostAndSavesOnlyThatCurrency)
{
    BuildUpgradeEconomy();
    auto& seats = MakeUpgradable();
    RunFrames(1);  // no save: the start builds the lists

    // The free entry gets no cost slot at all, so cost indexes count priced currencies only and
    // may differ from positions in the price list.
    ASSERT_EQ(seats.Costs().size(), 1U);
    EXPECT_EQ(seats.Costs()[0].GetCurrencyData()->Id(), "money");
    EXPECT_EQ(Remaining(seats), (std::vector<double>{100}));
    EXPECT_EQ(seats.Deltas().size(), UpgradableController::kDeltaSlots);
    EXPECT_FALSE(seats.HasPaidAnything());

    SavedEntityData bag;
    seats.SaveState(bag);
    EXPECT_EQ(bag.data.size(), 1U);
    EXPECT_EQ(bag.GetValue<double>("ride_seats_cost_money_value", -1), 100);
}

TEST_F(UpgradableControllerTest, ThePaymentThatCompletesALevelAnnouncesInOrderMarksDirtyOnceAndSavesTheLevel)
{
    // The first list is the price at level 0, the second what each level adds. Level 1 thus costs
    // 150 money and 10 wood, the total of 160 in the reset line below.
    BuildUpgradeEconomy({{"money", 100}, {"wood", 10}}, {{"money", 50}, {"wood", 0}});
    auto& seats = MakeUpgradable();
    Listen(seats);
    currencies[0]->SetAmount(500);
    currencies[1]->SetAmount(500);
    RunFrames(1);
    ASSERT_TRUE(seats.TryPayAmount(std::vector<float>{60.0f, 4.0f}));
    Clear();

    // 60 and 4 are paid already, so of the 200 offered for each currency only the owed 40 and 6
    // are taken.
    EXPECT_TRUE(seats.TryPayAmount(std::vector<float>{200.0f, 200.0f}));
    // Both spend lines still read clean and the end line dirty: the save is marked after the last
    // currency is taken and before the end is announced.
    EXPECT_EQ(events, (Lines{"spend money 40 clean", "spend wood 6 clean", "end dirty", "level up to 1", "reset 160"}));
    EXPECT_EQ(TransactionEndedLines(), 1);
    EXPECT_EQ(upgrade->Level(), 1);
    EXPECT_EQ(Remaining(seats), (std::vector<double>{150, 10})) << "the next level's price, whole";
    // The two payments of 60 and 40 add up to 100. Reports read the deltas after a level-up, so
    // the reset must not clear them.
    EXPECT_EQ(seats.Deltas()[0], 100) << "the visit's payments outlive the level's reset, for its report";
    EXPECT_EQ(currencies[0]->Amount(), 400);

    SavedEntityData economyBag;
    upgrade->SaveState(economyBag);
    EXPECT_EQ(economyBag.GetValue<int>("ride_seats_level", -1), 1);
    SavedEntityData rideBag;
    seats.SaveState(rideBag);
    EXPECT_EQ(rideBag.GetValue<double>("ride_seats_cost_money_value", -1), 150);

    Clear();
    EXPECT_TRUE(seats.TryPayAmount(std::vector<float>{10.0f, 10.0f}));
    // The wood is paid off but 140 money remains, so no end or level-up follows: a level completes
    // only when each of its currencies does.
    EXPECT_EQ(events, (Lines{"spend money 10 clean", "spend wood 10 clean"})) << "the next level starts as any other";
}

TEST_F(UpgradableControllerTest, NoPaymentAtTheMaximumLevelTakesOrAnnouncesAnything)
{
    BuildUpgradeEconomy();
    auto& seats = MakeUpgradable();
    seats.maxLevel = 1;
    Listen(seats);
    currencies[0]->SetAmount(1000);
    RunFrames(1);
    // The level 0 price of 100 brings the upgrade to its maximum of 1 and leaves 900 of the 1000.
    ASSERT_TRUE(seats.TryPayAmount(100.0f));
    ASSERT_EQ(upgrade->Level(), 1);
    ASSERT_FALSE(seats.CanUpgrade());
    Clear();

    EXPECT_FALSE(seats.TryPayAmount(std::vector<float>{200.0f}));
    EXPECT_FALSE(seats.TryPayAmount(200.0f));
    // The overload that names a currency is refused like the other two, even with its fromRV flag
    // set.
    EXPECT_FALSE(seats.TryPayAmount(*Record("money"), 200.0f, /*fromRV=*/true));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(TransactionEndedLines(), 0);
    EXPECT_FALSE(rideEntity->IsDirty());
    EXPECT_EQ(currencies[0]->Amount(), 900) << "money stays with the player once no level can be bought";
    EXPECT_EQ(upgrade->Level(), 1);
}

TEST_F(UpgradableControllerTest, ALevelFoundPaidOffCompletesOnceAndLaterCallsRepeatNothing)
{
    BuildUpgradeEconomy();
    auto& seats = MakeUpgradable();
    seats.maxLevel = 5;
    Listen(seats);
    RunFrames(1);
    // The bag holds no remaining cost for the level, but the upgrade is still at 0, so only a
    // later payment call can complete it.
    SavedEntityData bag;  // a save written after the last coin, before the level-up was saved
    bag.SetValue("ride_seats_cost_money_value", 0.0);
    seats.LoadSavedState(bag);
    Clear();

    EXPECT_FALSE(seats.TryPayAmount(std::vector<float>{10.0f})) << "nothing was paid";
    // The end line is clean here, unlike after a real payment: completing a level that was already
    // paid off takes no money and does not mark the save first.
    EXPECT_EQ(events, (Lines{"end clean", "level up to 1", "reset 150"}));
    Clear();
    // Level 1 owes 150 after the reset. Zeroing it makes the next call complete that level too,
    // and level 2 then costs 100 + 2 * 50 = 200.
    seats.SetRemaining(0, 0.0);  // paid off again, say by a video reward
    seats.TryPayAmount(std::vector<float>{10.0f});
    EXPECT_EQ(events, (Lines{"end clean", "level up to 2", "reset 200"})) << "once per level";
    Clear();
    seats.TryPayAmount(std::vector<float>{10.0f});
    // A payment of 0 is still announced as a spend, but it completes nothing, because the level
    // now has a cost outstanding.
    EXPECT_EQ(events, (Lines{"spend money 0 clean"})) << "no money: the next level owes 200 and 0 is paid";
}

TEST_F(UpgradableControllerTest, WithoutAnUpgradeOrASaveNothingLevelsUpForFree)
{
    BuildUpgradeEconomy();
    currencies[0]->SetAmount(1000);
    auto& unsaved = MakeUpgradable("Unsaved", /*withEntity=*/false);
    // The record exists but the economy has no upgrade for it, so no price can be built. An empty
    // cost list must not pass for a level that is paid off.
    auto& unpriced = MakeUpgradable("Unpriced", /*withEntity=*/false, records->AddUpgrade("no_such_upgrade"));
    RunFrames(1);
    EXPECT_TRUE(logs->Contains("no upgrade 'no_such_upgrade' in the economy"));

    Listen(unpriced);
    EXPECT_FALSE(unpriced.TryPayAmount(std::vector<float>{100.0f}));
    SavedEntityData bag;
    unpriced.LoadSavedState(bag);  // the second look-up fails too
    EXPECT_FALSE(unpriced.TryPayAmount(100.0f));
    EXPECT_TRUE(events.empty());
    // The fixture's real upgrade must stay at 0 as well, so a failed lookup does not fall back to
    // it.
    EXPECT_EQ(upgrade->Level(), 0);

    EXPECT_TRUE(unsaved.TryPayAmount(std::vector<float>{40.0f})) << "an object never handed a bag still pays";
    EXPECT_EQ(unsaved.Deltas()[0], 40);
    EXPECT_EQ(Remaining(unsaved), (std::vector<double>{60}));
}

TEST_F(UpgradableControllerTest, LoadedRemainingCostsStayWithinTheLevelsPrice)
{
    BuildUpgradeEconomy();
    auto& seats = MakeUpgradable();
    RunFrames(1);
    // The level costs 100: a negative value becomes 0, and one above the price becomes 100. NaN
    // compares false with every number, so it needs its own care in a clamp; here it counts as
    // nothing paid.
    const std::vector<std::pair<double, double>> rows = {
        {40, 40}, {-5, 0}, {250, 100}, {std::numeric_limits<double>::quiet_NaN(), 100}};
    for (const auto& [stored, loaded] : rows) {
        SavedEntityData bag;
        bag.SetValue("ride_seats_cost_money_value", stored);
        seats.LoadSavedState(bag);
        EXPECT_EQ(Remaining(seats), (std::vector<double>{loaded})) << "saved " << stored;
    }
}

TEST_F(UpgradableControllerTest, ABlockerHoldsItsLevelOnlyWhileItsStationExistsAndIsLocked)
{
    BuildUpgradeEconomy();
    auto& seats = MakeUpgradable();
    // The pair holds level 1 back until the iron station is unlocked; the other levels have no
    // entry.
    seats.blockers = {{1, Record("iron")}};
    RunFrames(1);
    EXPECT_FALSE(seats.IsBlocked()) << "level 0 has no blocker";

    // Raises the upgrade directly, without a payment, to reach the blocked level.
    upgrade->LevelUp(1);
    EXPECT_FALSE(seats.IsBlocked()) << "no iron station in the park";
    EXPECT_EQ(seats.GetBlockerIcon(), "");

    IdleEarningsUnlockableController* station = nullptr;
    {
        eng::Engine::Batch batch(engine);
        station = &Create("Iron Station").AddComponent<IdleEarningsUnlockableController>();
        station->resourceId = "iron";
    }
    // The station was created after the upgradable had started, and no frame is run, so the
    // station has to be found at the time of the call.
    EXPECT_TRUE(seats.IsBlocked());
    EXPECT_EQ(seats.GetBlockerIcon(), "iron");

    station->Unlock();
    EXPECT_FALSE(seats.IsBlocked());
    upgrade->LevelUp(1);
    // Locking the station again rules out that it is the unlocked station that keeps level 2 free.
    station->Lock();
    EXPECT_FALSE(seats.IsBlocked()) << "level 2 has no blocker";
}

/// Two sessions on one save file: the scene is destroyed, as closing the game destroys it, and built again.
class UpgradableSaveTest : public UpgradableControllerTest {
protected:
    UpgradableSaveTest()
    {
        engine.SetStartOrder(std::string(eng::TypeName<EntitySaveSystem::SaveManager>()), -1000);
        // The store writes into the in-memory files that the fixture owns, so the save outlives
        // the scene and the next session can read it.
        engine.SetService(std::make_shared<eng::SaveStore>("/save/game.sav", files));
    }
    // The returned reference is valid only until EndSession destroys its object; each session has
    // to fetch a new one.
    TestUpgradable& StartSession()
    {
        {
            eng::Engine::Batch batch(engine);
            Create("SaveManager").AddComponent<EntitySaveSystem::SaveManager>();
        }
        // Runs anew in each session, so a level above 0 after a restart can only have come from
        // the save.
        BuildUpgradeEconomy();
        auto& seats = MakeUpgradable();
        RunFrames(2);
        EntitySaveSystem::SaveManager::Refresh(seats);  // as the stage load does
        return seats;
    }
    void EndSession()
    {
        // Iterates over a copy, because destroying objects can change the scene's own root list
        // during the loop. The save manager goes first, in a pass of its own, so that the objects
        // it saves are still there.
        for (eng::GameObject* root : std::vector<eng::GameObject*>(engine.ActiveScene().RootObjects())) {
            if (root->GetComponent<EntitySaveSystem::SaveManager>() != nullptr) {
                engine.Destroy(*root);  // the destruction save, while everything else still exists
            }
        }
        for (eng::GameObject* root : std::vector<eng::GameObject*>(engine.ActiveScene().RootObjects())) {
            engine.Destroy(*root);
        }
        RunFrames(1);
        // These point at objects that are now destroyed. Helpers such as Clear test `rideEntity`
        // for null, so a stale address would get past them.
        rideEntity = nullptr;
        manager = nullptr;  // the next session builds its own economy
        upgrade = nullptr;
    }

    std::shared_ptr<eng::MemoryFileSystem> files = std::make_shared<eng::MemoryFileSystem>();
};

TEST_F(UpgradableSaveTest, ARestartInTheMiddleOfALevelKeepsTheLevelAndWhatWasPaid)
{
    TestUpgradable* seats = &StartSession();
    // Exactly the 100 of level 0 plus 30 toward level 1. The 0 found after the restart therefore
    // shows that the money was saved too.
    currencies[0]->SetAmount(130);
    ASSERT_TRUE(seats->TryPayAmount(100.0f));  // level 1
    ASSERT_TRUE(seats->TryPayAmount(30.0f));   // 30 of its 150
    EndSession();

    seats = &StartSession();
    EXPECT_EQ(upgrade->Level(), 1);
    // 150 less the 30 already paid. A restored level with a fresh price would give 150 instead.
    EXPECT_EQ(Remaining(*seats), (std::vector<double>{120}));
    EXPECT_TRUE(seats->HasPaidAnything());
    EXPECT_EQ(currencies[0]->Amount(), 0);
    currencies[0]->SetAmount(120);
    // 200 is offered, but 120 is both what is owed and what the player has, so the payment
    // completes level 1 exactly.
    ASSERT_TRUE(seats->TryPayAmount(200.0f));
    EXPECT_EQ(upgrade->Level(), 2);
    EndSession();

    seats = &StartSession();
    EXPECT_EQ(upgrade->Level(), 2);
    // Saved just after a level-up, with nothing paid toward the next level: the full level 2 price
    // comes back, not the 0 that was left of level 1.
    EXPECT_EQ(Remaining(*seats), (std::vector<double>{200}));
}

}  // namespace
}  // namespace upgradable_test

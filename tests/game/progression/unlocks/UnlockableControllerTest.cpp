/*
 * Checks how an unlockable object takes payment, announces it, switches its looks and survives
 * saving and loading. The base fixture builds a ride inside a batch and records its events as text
 * lines, so a test can compare both their order and the state of the save mark. Most payment tests
 * set balances, run a frame, clear the record and only then pay, which keeps startup effects out
 * of the result. The save tests add a save manager and an in-memory file, and tear the scene down
 * between sessions.
 */
#include "engine/store/MemoryFileSystem.h"
#include "engine/store/SaveStore.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/services/remote_config/RemoteConfigurationController.h"
#include "tests/game/framework/economy/EconomyFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace unlockable_test {

using EntitySaveSystem::SavedEntityData;
using IdleFramework::CurrencyAmount;

// The values index both kIds and the fixture's currency list, so all three must keep the same
// order. The enum is unscoped so that it converts to an index without a cast.
enum Currency { Money = 0, Wood = 1, Iron = 2 };

class UnlockableControllerTest : public economy_test::EconomyFixture {
protected:
    UnlockableControllerTest() { BuildEconomy(); }

    CurrencyAmount Price(Currency currency, double value) { return CurrencyAmount(Record(kIds[currency]), value); }

    /// A ride on its own saved entity, with a locked and an unlocked look, built as a scene load builds it.
    UnlockableController& Make(std::vector<CurrencyAmount> costs, bool instaUnlocked = false, std::string prefix = {})
    {
        // The batch stays open until the function returns. Prices, prefix and looks are therefore
        // all in place when the creation hooks run and the remaining costs are set up from them.
        eng::Engine::Batch batch(engine);
        eng::GameObject& ride = Create("Ride");
        // This pointer and the two looks follow the ride made last. In a test with several rides
        // they say nothing about the earlier ones.
        rideEntity = &ride.AddComponent<EntitySaveSystem::SavedEntity>();
        rideEntity->id = "ride";
        lockedLook = &Create("Locked", &ride.GetTransform());
        unlockedLook = &Create("Unlocked", &ride.GetTransform());
        auto& unlockable = ride.AddComponent<UnlockableController>();
        unlockable.costsA = std::move(costs);
        unlockable.instaUnlocked = instaUnlocked;
        unlockable.prefix = std::move(prefix);
        unlockable.lockedState = lockedLook;
        unlockable.unlockedState = unlockedLook;
        Listen(unlockable);
        return unlockable;
    }

    /// Every event of the unlockable as a line, in the order raised. A spend line tells whether the ride's save was
    /// already marked dirty when it was raised, and so does the transaction end.
    void Listen(UnlockableController& unlockable)
    {
        // The mark is read when an event is raised, not when the listener is connected, which is
        // what makes the order of paying and marking visible.
        auto dirty = [this] { return rideEntity->IsDirty() ? " dirty" : " clean"; };
        connections_.emplace_back(unlockable.OnSpend().Connect([this, dirty](UnlockableController&,
                                                                             const CurrencyAmountEventArgs& e) {
            ASSERT_EQ(e.type, CurrencyAmountEventArgs::EventType::Spend);
            events.push_back(fmt::format("spend {} {}{}", e.amount.GetCurrencyData()->Id(), e.amount.Value(), dirty()));
        }));
        connections_.emplace_back(unlockable.OnTransactionEnd().Connect(
            [this, dirty](UnlockableController&) { events.push_back(std::string("end") + dirty()); }));
        connections_.emplace_back(
            unlockable.OnCostPaid().Connect([this](UnlockableController&) { events.emplace_back("paid"); }));
        connections_.emplace_back(
            unlockable.OnUnlock().Connect([this](UnlockableController&) { events.emplace_back("unlock"); }));
        // This is a separate event from OnUnlock and passes no argument. It gets a line of its own
        // so that the tests can pin which of the two comes first.
        connections_.emplace_back(unlockable.onUnlock().Connect([this] { events.emplace_back("callbacks"); }));
    }

    void SetBalances(double money, double wood, double iron = 0.0)
    {
        currencies[Money]->SetAmount(money);
        currencies[Wood]->SetAmount(wood);
        currencies[Iron]->SetAmount(iron);
    }
    // The values come in the order of the price list, so they can be compared with a plain list of
    // numbers.
    std::vector<double> Remaining(const UnlockableController& unlockable) const
    {
        std::vector<double> values;
        for (const CurrencyAmount& entry : unlockable.CurrentCosts()) {
            values.push_back(entry.Value());
        }
        return values;
    }
    /// Forgets what happened so far: the next lines and dirty marks are the next call's.
    void Clear()
    {
        events.clear();
        rideEntity->SetDirty(false);
    }

    static constexpr std::array<const char*, 3> kIds = {"money", "wood", "iron"};
    std::vector<std::string> events;
    EntitySaveSystem::SavedEntity* rideEntity = nullptr;
    eng::GameObject* lockedLook = nullptr;
    eng::GameObject* unlockedLook = nullptr;

private:
    // Keeps the listeners connected for the length of the test. Being declared after the event
    // list, the connections are destroyed before the strings their callbacks write to.
    std::vector<eng::ScopedConnection> connections_;
};

using Lines = std::vector<std::string>;

// Each entry pays the smallest of the step, what it still owes and the balance: money min(5, 3,
// 100) = 3, wood min(5, 10, 2) = 2, iron 0.
TEST_F(UnlockableControllerTest, AStepPaysEachCurrencyUpToTheStepAndTheBalanceInPriceOrder)
{
    auto& ride = Make({Price(Money, 3), Price(Wood, 10), Price(Iron, 0)});
    SetBalances(100, 2);
    // The frame lets the ride start, and Clear then drops whatever that recorded, so the lines
    // below belong to the payment alone.
    RunFrames(1);
    Clear();

    EXPECT_TRUE(ride.TryPayAmount(5.0f));
    EXPECT_EQ(events, (Lines{"spend money 3 clean", "spend wood 2 clean", "spend iron 0 clean"}))
        << "a free entry is paid with 0 and still announced";
    // The spend lines all said clean, so the mark is set once after the last of them and not per
    // currency.
    EXPECT_TRUE(rideEntity->IsDirty());
    EXPECT_EQ(Remaining(ride), (std::vector<double>{0, 8, 0}));
    EXPECT_EQ(ride.Deltas(), (std::vector<double>{3, 2, 0}));
    EXPECT_EQ(currencies[Money]->Amount(), 97);
    EXPECT_EQ(currencies[Wood]->Amount(), 0);
    EXPECT_TRUE(ride.HasPaidAnything());
    EXPECT_FALSE(ride.CanPayAnyAmount()) << "wood is owed but the player has none";

    Clear();
    // The call returns true although no balance changes: the free iron entry alone counts as a
    // payment.
    EXPECT_TRUE(ride.TryPayAmount(5.0f));
    EXPECT_EQ(events, (Lines{"spend iron 0 clean"})) << "paid-off money and empty-handed wood are skipped";
}

// The parameter is instaUnlocked: true lets the last payment unlock the object, false leaves that
// to its owner.
class UnlockableCompletionTest : public UnlockableControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnlockableCompletionTest, TheClearingPaymentAnnouncesSpendsThenOneDirtyMarkThenTheEndThenTheUnlock)
{
    const bool insta = GetParam();
    auto& ride = Make({Price(Money, 10), Price(Wood, 4)}, insta);
    SetBalances(100, 100);
    RunFrames(1);
    // Paying 4 and 1 first leaves 6 and 3 owed, so the clearing call has to pay the remainder and
    // not the full price. Clear also resets the save mark, without which every line below would
    // read dirty.
    ride.TryPayAmount(std::vector<float>{4.0f, 1.0f});
    Clear();

    EXPECT_TRUE(ride.TryPayAmount(10.0f));
    // The end is raised after the save mark is set, so a listener to it already finds the entity
    // marked for saving.
    Lines expected{"spend money 6 clean", "spend wood 3 clean", "end dirty"};
    // The two outcomes exclude each other: an object that unlocks itself never raises the
    // cost-paid event, and one that waits for its owner raises only that.
    if (insta) {
        expected.insert(expected.end(), {"unlock", "callbacks"});
    } else {
        expected.emplace_back("paid");
    }
    EXPECT_EQ(events, expected);
    EXPECT_EQ(ride.Unlocked(), insta);
    EXPECT_EQ(unlockedLook->ActiveSelf(), insta);
}
INSTANTIATE_TEST_SUITE_P(InstaOrOwner, UnlockableCompletionTest, ::testing::Bool());

// A player standing in the area keeps triggering payments, so each of the three ways to pay must
// refuse without an event, a save mark or a charge.
TEST_F(UnlockableControllerTest, PaymentsOnAFullyPaidObjectChangeAndAnnounceNothingAgain)
{
    auto& ride = Make({Price(Money, 5)});
    SetBalances(100, 100);
    RunFrames(1);
    ASSERT_TRUE(ride.TryPayAmount(5.0f));
    ASSERT_EQ(events.back(), "paid");
    Clear();

    // The player stays in the area of a paid object that its owner has not unlocked yet.
    EXPECT_TRUE(ride.CanPayAnyAmount()) << "the areas' gate still admits the player";
    EXPECT_FALSE(ride.TryPayAmount(5.0f));
    EXPECT_FALSE(ride.TryPayAmount(std::vector<float>{5.0f}));
    EXPECT_FALSE(ride.TryPayAmount(*Record("money"), 5.0f, true));
    EXPECT_TRUE(events.empty()) << ::testing::PrintToString(events);
    EXPECT_FALSE(rideEntity->IsDirty());
    // The balance of 100 was charged 5 once, by the clearing payment.
    EXPECT_EQ(currencies[Money]->Amount(), 95);

    ride.Unlock();
    Clear();
    EXPECT_FALSE(ride.TryPayAmount(5.0f));
    EXPECT_TRUE(events.empty());
}

// A bag with nothing owed but the flag still false is what a save leaves behind between the last
// payment and the owner's unlock. The completion must be announced again after loading, or the
// owner would never hear of it.
TEST_F(UnlockableControllerTest, AReloadedPaidButLockedObjectCompletesOnceOnItsFirstPayment)
{
    auto& ride = Make({Price(Money, 5)});
    SavedEntityData bag;
    bag.SetValue("unlocked", false);
    bag.SetValue("unlock_cost_money_value", 0.0);
    ride.LoadSavedState(bag);
    RunFrames(1);
    Clear();

    EXPECT_FALSE(ride.TryPayAmount(1.0f)) << "nothing was paid";
    // No spend line and a clean mark: the completion is raised without any currency moving. The
    // second call below then stays silent.
    EXPECT_EQ(events, (Lines{"end clean", "paid"}));
    Clear();
    ride.TryPayAmount(1.0f);
    EXPECT_TRUE(events.empty());
}

// Unlock can be called directly, without any payment; the second call must have no effect.
TEST_F(UnlockableControllerTest, UnlockingTwiceAnnouncesOnceAndSwitchesTheLooks)
{
    auto& ride = Make({Price(Money, 5)});
    EXPECT_TRUE(lockedLook->ActiveSelf());
    RunFrames(1);
    EXPECT_TRUE(lockedLook->ActiveSelf());
    EXPECT_FALSE(unlockedLook->ActiveSelf()) << "the start shows the locked look";
    Clear();

    ride.Unlock();
    ride.Unlock();
    EXPECT_EQ(events, (Lines{"unlock", "callbacks"}));
    EXPECT_TRUE(rideEntity->IsDirty());
    EXPECT_FALSE(lockedLook->ActiveSelf());
    EXPECT_TRUE(unlockedLook->ActiveSelf());

    Clear();
    // Locking raises no event. The remaining 5 was never touched by the direct unlock, and locking
    // leaves it alone too.
    ride.Lock();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ride.Unlocked());
    EXPECT_TRUE(lockedLook->ActiveSelf());
    EXPECT_EQ(Remaining(ride), (std::vector<double>{5})) << "locking restores no price";
}

// The offered step of 10 is more than the 6 owed, so 6 is the most a row can pay. The flag matters
// only when the balance is short: with 2 in hand a normal payment pays 2 and empties the balance,
// while a video's pays 6 and leaves the 2.
TEST_F(UnlockableControllerTest, ASingleCurrencyPaymentFromAVideoPaysEvenWhenTheBalanceCannotCoverIt)
{
    struct Row {
        double balance;
        bool fromRV;
        double paid;
        double balanceAfter;
    };
    const std::vector<Row> rows = {
        {100, false, 6, 94},  // the balance covers it
        {2, false, 2, 0},     // limited by the balance
        {0, false, 0, 0},     // nothing to pay with
        {100, true, 6, 94},   // a video's reward still charges a balance that covers it
        {2, true, 6, 2},      // and pays in full, leaving a short balance untouched
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(fmt::format("balance {} fromRV {}", row.balance, row.fromRV));
        auto& ride = Make({Price(Money, 6), Price(Wood, 3)});
        SetBalances(row.balance, 100);
        // This overload returns whether anything was really paid, so the row with an empty balance
        // expects false.
        EXPECT_EQ(ride.TryPayAmount(*Record("money"), 10.0f, row.fromRV), row.paid > 0);
        EXPECT_EQ(Remaining(ride), (std::vector<double>{6 - row.paid, 3})) << "only the named currency is paid";
        EXPECT_EQ(currencies[Money]->Amount(), row.balanceAfter);
        engine.Destroy(ride.GetGameObject());
    }
}

// Unlike the single-step call, which skips a currency the player has none of, the list form still
// announces wood with 0. The two extra amounts of 7 have no price entry and are dropped.
TEST_F(UnlockableControllerTest, AListPaymentPaysEntryByEntryAndIgnoresAmountsBeyondThePriceList)
{
    auto& ride = Make({Price(Money, 6), Price(Wood, 3)});
    SetBalances(100, 0);
    RunFrames(1);
    Clear();

    EXPECT_TRUE(ride.TryPayAmount(std::vector<float>{2.0f, 2.0f, 7.0f, 7.0f}));
    EXPECT_EQ(events, (Lines{"spend money 2 clean", "spend wood 0 clean"}))
        << "an empty balance pays 0 and is still announced";
    EXPECT_EQ(Remaining(ride), (std::vector<double>{4, 3}));

    Clear();
    // The offer of 9 is cut to the 4 still owed, and wood, which the list does not reach, gets no
    // line.
    EXPECT_TRUE(ride.TryPayAmount(std::vector<float>{9.0f}));
    EXPECT_EQ(events, (Lines{"spend money 4 clean"})) << "a shorter list pays the entries it names";
}

// The first parameter is the remote flag, the second whether the ride has a second price list.
class UnlockablePriceListTest : public UnlockableControllerTest,
                                public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(UnlockablePriceListTest, TheRemoteFlagPicksTheSecondListOnlyWhenThereIsOne)
{
    const auto [flag, withB] = GetParam();
    {
        // The configuration gets a batch of its own that closes first, so the flag can already be
        // read when the ride's creation hook picks its price list.
        eng::Engine::Batch batch(engine);
        auto& remote = Create("RemoteConfiguration")
                           .AddComponent<Bexfield::Extensions::RemoteConfiguration::RemoteConfigurationController>();
        remote.configurableFeatures = {{"different_coin_prices", flag}};
    }
    UnlockableController* ride = nullptr;
    {
        eng::Engine::Batch batch(engine);  // the prices are authored before the creation hook reads the flag
        ride = &Create("Ride").AddComponent<UnlockableController>();
        ride->costsA = {Price(Money, 100)};
        if (withB) {
            ride->costsB = {Price(Money, 60), Price(Wood, 5)};
        }
    }

    // The second list needs both conditions. With the flag set but no second list the first one
    // stays in use, so the ride never ends up without a price.
    const std::vector<double> expected = flag && withB ? std::vector<double>{60, 5} : std::vector<double>{100};
    EXPECT_EQ(Remaining(*ride), expected);
    EXPECT_EQ(ride->Costs().size(), expected.size());
    // The deltas must have one entry per price of the chosen list, all zero before the first
    // payment.
    EXPECT_EQ(ride->Deltas(), std::vector<double>(expected.size(), 0.0));
}
INSTANTIATE_TEST_SUITE_P(FlagAndSecondList, UnlockablePriceListTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()));

// A saved value above the price is cut to 10 and one below zero is raised to 0. Values that are
// not finite fall back to the full price, so a damaged save never makes the ride free by that
// route.
TEST_F(UnlockableControllerTest, LoadedRemainingCostsStayWithinThePriceOfTheirEntry)
{
    struct Row {
        double saved;
        double loaded;
        bool warned;
    };
    const std::vector<Row> rows = {
        {4, 4, false},
        {0, 0, false},
        {50, 10, true},  // written against a dearer price list
        {-3, 0, true},
        {std::numeric_limits<double>::quiet_NaN(), 10, true},
        {std::numeric_limits<double>::infinity(), 10, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(fmt::format("saved {}", row.saved));
        // The log is emptied for each row, or a warning from an earlier row would count for this
        // one.
        logs->Clear();
        auto& ride = Make({Price(Money, 10), Price(Wood, 5)});
        SavedEntityData bag;
        bag.SetValue("unlock_cost_money_value", row.saved);
        ride.LoadSavedState(bag);
        // The bag holds no wood value, so that entry keeps its full price of 5.
        EXPECT_EQ(Remaining(ride), (std::vector<double>{row.loaded, 5}));
        EXPECT_EQ(logs->Contains("unlock_cost_money_value"), row.warned);
        engine.Destroy(ride.GetGameObject());
    }
}

/// Two sessions on one save file: the scene is destroyed, as closing the game destroys it, and built again.
class UnlockableSaveTest : public UnlockableControllerTest {
protected:
    UnlockableSaveTest()
    {
        // The ride's start has to show the loaded state, so the start order of the save manager is
        // fixed before any session creates one.
        engine.SetStartOrder(std::string(eng::TypeName<EntitySaveSystem::SaveManager>()), -1000);
        engine.SetService(std::make_shared<eng::SaveStore>("/save/game.sav", files));
    }
    void StartSession()
    {
        eng::Engine::Batch batch(engine);
        saveManager = &Create("SaveManager").AddComponent<EntitySaveSystem::SaveManager>();
    }
    void EndSession()
    {
        engine.Destroy(saveManager->GetGameObject());  // the destruction save, while everything else still exists
        // The loop runs over a copy of the root list, because destroying objects may change the
        // scene's own list.
        for (eng::GameObject* root : std::vector<eng::GameObject*>(engine.ActiveScene().RootObjects())) {
            engine.Destroy(*root);
        }
        RunFrames(1);
    }
    // Opens a second store on the same files, so it sees what was really written and not what the
    // running store holds in memory. The returned reference points into stored_ and is valid only
    // until the next call; an id that was never saved makes at() throw.
    const SavedEntityData& StoredBag(const std::string& id)
    {
        stored_ = EntitySaveSystem::SaveData::FromSaveValue(*eng::SaveStore("/save/game.sav", files).Load("save_data"));
        return *stored_.entities.at(id);
    }

    std::shared_ptr<eng::MemoryFileSystem> files = std::make_shared<eng::MemoryFileSystem>();
    EntitySaveSystem::SaveManager* saveManager = nullptr;

private:
    EntitySaveSystem::SaveData stored_;
};

// Three sessions share one file. The first pays min(5, 4) = 4 money and min(5, 1) = 1 wood,
// leaving 6 and 4; the second pays the rest and unlocks; the third only loads.
TEST_F(UnlockableSaveTest, ARestartInTheMiddleOfPayingKeepsWhatWasPaid)
{
    StartSession();
    auto* ride = &Make({Price(Money, 10), Price(Wood, 5)});
    SetBalances(4, 1);
    RunFrames(2);
    EntitySaveSystem::SaveManager::Refresh(*ride);  // as the stage load does on a first run
    ASSERT_TRUE(ride->TryPayAmount(5.0f));
    EndSession();
    const SavedEntityData& bag = StoredBag("ride");
    // The fallbacks of -1 and true differ from the expected values, so a key missing from the bag
    // fails here and does not pass by accident.
    EXPECT_EQ(bag.GetValue<double>("unlock_cost_money_value", -1), 6);
    EXPECT_EQ(bag.GetValue<double>("unlock_cost_wood_value", -1), 4);
    EXPECT_FALSE(bag.GetValue<bool>("unlocked", true));

    StartSession();
    // The previous session's teardown destroyed every root object, so the economy has to be built
    // again before prices can refer to it.
    BuildEconomy();
    ride = &Make({Price(Money, 10), Price(Wood, 5)}, /*instaUnlocked=*/true);
    RunFrames(2);
    EXPECT_EQ(Remaining(*ride), (std::vector<double>{6, 4}));
    EXPECT_TRUE(ride->HasPaidAnything());
    SetBalances(100, 100);
    ride->TryPayAmount(10.0f);
    ASSERT_TRUE(ride->Unlocked());
    EndSession();
    EXPECT_TRUE(StoredBag("ride").GetValue<bool>("unlocked", false));

    StartSession();
    BuildEconomy();
    // This ride does not unlock itself and nothing is paid in this session, so the unlocked state
    // can only come from the save.
    ride = &Make({Price(Money, 10), Price(Wood, 5)});
    RunFrames(2);
    EXPECT_TRUE(ride->Unlocked());
    EXPECT_TRUE(unlockedLook->ActiveSelf()) << "the start shows the loaded state";
    EXPECT_FALSE(lockedLook->ActiveSelf());
}

// The prefix goes in front of both kinds of key: "tileA_unlocked" and "tileA_cost_money_value".
// Without one the flag is plain "unlocked", while the cost keys begin with "unlock", as in
// "unlock_cost_money_value".
TEST_F(UnlockableControllerTest, UnlockablesWithPrefixesKeepTheirOwnFlagsInASharedBag)
{
    auto& plain = Make({Price(Money, 1)});
    auto& tileA = Make({Price(Money, 1)}, false, "tileA");
    auto& tileB = Make({Price(Money, 1)}, false, "tileB");
    tileA.Unlock();

    SavedEntityData bag;
    for (UnlockableController* unlockable : {&plain, &tileA, &tileB}) {
        unlockable->SaveState(bag);
    }
    EXPECT_TRUE(bag.HasKey("unlocked")) << "without a prefix the key stays as stored files have it";
    // Only tileA was unlocked, and it was saved after the plain ride, so a false here shows that
    // it did not write to the shared key.
    EXPECT_FALSE(bag.GetValue<bool>("unlocked", true));
    EXPECT_TRUE(bag.GetValue<bool>("tileA_unlocked", false));
    EXPECT_FALSE(bag.GetValue<bool>("tileB_unlocked", true));
    EXPECT_TRUE(bag.HasKey("tileA_cost_money_value"));

    auto& reloadedA = Make({Price(Money, 1)}, false, "tileA");
    auto& reloadedB = Make({Price(Money, 1)}, false, "tileB");
    reloadedA.LoadSavedState(bag);
    reloadedB.LoadSavedState(bag);
    EXPECT_TRUE(reloadedA.Unlocked());
    EXPECT_FALSE(reloadedB.Unlocked());

    // With no "tileC_unlocked" in the bag the plain flag decides. When the prefixed key exists it
    // wins, as tileA shows above: it loads as unlocked although the plain flag is false.
    SavedEntityData older;  // written before prefixed objects had a flag of their own
    older.SetValue("unlocked", true);
    auto& fromOlder = Make({Price(Money, 1)}, false, "tileC");
    fromOlder.LoadSavedState(older);
    EXPECT_TRUE(fromOlder.Unlocked());
}

}  // namespace unlockable_test

/*
 * Sells one level of an economy upgrade in instalments. The price is copied into two parallel
 * lists, one kept as the full price and one holding what is still owed, while a third list holds
 * the sums of the visit. The payment overloads share one path: check that a payment may be taken,
 * remove currency from the balance, settle the entry, then let FinishPayment mark the save and
 * announce a cleared price. A paid level is only signalled here, and the next level's price
 * arrives when ResetCosts is called after the upgrade has advanced.
 */
#include "game/progression/unlocks/UpgradableController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/IdleManager.h"
#include "game/framework/economy/UpgradeController.h"
#include "game/framework/economy/UpgradeData.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/progression/unlocks/OwedPrice.h"
#include "game/services/idle_earnings/IdleEarningsUnlockableController.h"

#include <algorithm>

namespace {

using Bexfield::InternalDevelopment::IdleEarnings::Scripts::Unlockables::IdleEarningsUnlockableController;

}  // namespace

std::string UpgradableController::UpgradeId() const
{
    return upgradeData != nullptr ? upgradeData->Id() : std::string();
}

void UpgradableController::OnCreate()
{
    LookUpUpgrade();
    deltas_.assign(kDeltaSlots, 0.0);
    EntitySaveSystem::SaveManager::AddListener(*this);
}

void UpgradableController::OnStart()
{
    // Without a save (a first run, or no saved entity above) nothing has built the lists yet.
    EnsurePrices();
}

// Runs at creation and again from BuildPriceLists while no upgrade is held, so an economy that
// becomes available later is still picked up. The latch keeps those retries from repeating the
// warning.
void UpgradableController::LookUpUpgrade()
{
    IdleFramework::UpgradeController* found = nullptr;
    const IdleFramework::IdleManager* manager = IdleFramework::IdleManager::Instance();
    if (upgradeData != nullptr && manager != nullptr) {
        manager->TryGetUpgrade(upgradeData->Id(), found);
    }
    upgradeController_ = found;
    if (found == nullptr && !warnedMissingUpgrade_) {
        warnedMissingUpgrade_ = true;
        eng::log::Warn("[UpgradableController] {}: no upgrade '{}' in the economy; it cannot be paid for",
                       GetGameObject().Name(), UpgradeId());
    }
}

bool UpgradableController::BuildPriceLists()
{
    if (upgradeController_.Get() == nullptr) {
        LookUpUpgrade();
    }
    IdleFramework::UpgradeController* upgrade = upgradeController_.Get();
    // Leaving before the lists are cleared keeps any earlier price intact when the upgrade cannot
    // be found.
    if (upgrade == nullptr) {
        return false;
    }
    costs_.clear();
    currentCosts_.clear();
    for (const IdleFramework::CurrencyAmount& price : upgrade->CurrentPrices().GetPrices()) {
        // Free entries enter neither list, so an index counts priced entries only: a price of 0,
        // 50 and 20 gives index 0 to the 50 and index 1 to the 20. Amounts passed per entry must
        // follow this numbering.
        if (price.Value() == 0.0) {
            continue;
        }
        costs_.push_back(price.Clone());
        currentCosts_.push_back(price.Clone());
    }
    // The sums only grow in number here. Existing ones keep their values, because a level can be
    // reset in the middle of a visit.
    if (deltas_.size() < currentCosts_.size()) {
        deltas_.resize(currentCosts_.size(), 0.0);
    }
    pricesBuilt_ = true;
    // A rebuilt price has not been announced yet. If the latch stayed closed, a level whose
    // entries are all free would find a total of 0 and never complete.
    completionRaised_ = false;
    return true;
}

bool UpgradableController::EnsurePrices()
{
    // Once the lists exist they are left alone, since rebuilding them would put a partly paid
    // price back to its full amount.
    return pricesBuilt_ || BuildPriceLists();
}

void UpgradableController::ResetCosts()
{
    // The rebuild comes before the signal so that listeners reading the costs see the new ones.
    // The signal is raised even when no upgrade was found and the lists did not change.
    BuildPriceLists();
    onCostReset_.Emit();
}

double UpgradableController::CurrentTotalCost() const
{
    return OwedPrice::Total(currentCosts_);
}

bool UpgradableController::CanPayAnyAmount() const
{
    return OwedPrice::CanPayAny(currentCosts_);
}

bool UpgradableController::HasPaidAnything() const
{
    return OwedPrice::HasPaidAnything(costs_, currentCosts_);
}

// The index must lie within currentCosts_, as it is not checked here. One latch serves all
// entries, so only the first missing currency is logged.
IdleFramework::CurrencyController* UpgradableController::CurrencyOf(std::size_t index)
{
    IdleFramework::CurrencyController* currency = currentCosts_[index].Currency();
    if (currency == nullptr && !warnedMissingCurrency_) {
        warnedMissingCurrency_ = true;
        eng::log::Warn("[UpgradableController] {}: cost entry {} ('{}') has no currency controller; it cannot be paid",
                       GetGameObject().Name(), index, OwedPrice::CurrencyIdOf(currentCosts_[index]));
    }
    return currency;
}

// A missing currency counts as an empty balance, which limits a payment from it to 0.
double UpgradableController::BalanceOf(std::size_t index)
{
    const IdleFramework::CurrencyController* currency = CurrencyOf(index);
    return currency != nullptr ? currency->Amount() : 0.0;
}

bool UpgradableController::TryRemove(std::size_t index, double payment)
{
    IdleFramework::CurrencyController* currency = CurrencyOf(index);
    return currency != nullptr && currency->TryRemoveAmount(payment);
}

// The entry is settled before the signal goes out, so a listener that reads the remaining costs
// sees them with this payment included.
void UpgradableController::PayEntry(std::size_t index, double payment)
{
    const CurrencyAmountEventArgs args = OwedPrice::PayEntry(currentCosts_, deltas_, index, payment);
    onSpend_.Emit(*this, args);
}

bool UpgradableController::MayTakePayment()
{
    // No price, no payment: an upgradable that never got its lists must not level up for nothing. And a level that
    // can no longer be bought takes nothing, or the player would pay for a level that never comes.
    return EnsurePrices() && CanUpgrade();
}

bool UpgradableController::TryPayAmount(const std::vector<float>& amounts)
{
    if (!MayTakePayment()) {
        return false;
    }
    // Taken before anything is paid, so that FinishPayment can tell a call that cleared the price
    // from one that found it already cleared.
    const double totalBefore = CurrentTotalCost();
    bool paid = false;
    if (totalBefore > 0.0 && !amounts.empty()) {
        // Amounts beyond the price list have no entry to pay, so they are left out.
        const std::size_t count = std::min(amounts.size(), currentCosts_.size());
        for (std::size_t i = 0; i < count; ++i) {
            // The smallest of the three wins: with 30 owed, 50 offered and a balance of 12, the
            // payment is 12.
            const double payment = std::min({currentCosts_[i].Value(), static_cast<double>(amounts[i]), BalanceOf(i)});
            if (TryRemove(i, payment)) {
                PayEntry(i, payment);
                paid = true;
            }
        }
    }
    FinishPayment(totalBefore, paid);
    return paid;
}

bool UpgradableController::TryPayAmount(const IdleFramework::CurrencyData& currency, float amount, bool fromRV)
{
    if (!MayTakePayment()) {
        return false;
    }
    const double totalBefore = CurrentTotalCost();
    bool paid = false;
    if (totalBefore > 0.0) {
        for (std::size_t i = 0; i < currentCosts_.size(); ++i) {
            // The loop continues after a match, so a price that names the currency twice can have
            // up to the full amount paid on each entry.
            if (!OwedPrice::IsCurrency(currentCosts_[i], currency)) {
                continue;
            }
            double payment = std::min(currentCosts_[i].Value(), static_cast<double>(amount));
            // A video reward is not limited by the balance: with 40 owed, an amount of 25 and a
            // balance of 5, the payment stays 25, where a normal call would pay 5.
            if (!fromRV) {
                payment = std::min(payment, BalanceOf(i));
            }
            // BuildPriceLists keeps free entries out of costs_, so with its lists every zero
            // payment stops here. An entry already paid off, or an empty balance, then raises no
            // OnSpend and does not mark the save.
            if (payment == 0.0 && costs_[i].Value() != 0.0) {
                continue;
            }
            // The removal is tried first in every case: a reward from a video still charges a balance that covers it.
            const bool removed = TryRemove(i, payment);
            if (removed || fromRV) {
                PayEntry(i, payment);
                paid = true;
            }
        }
    }
    FinishPayment(totalBefore, paid);
    return paid;
}

bool UpgradableController::TryPayAmount(float amount)
{
    if (!MayTakePayment()) {
        return false;
    }
    const double totalBefore = CurrentTotalCost();
    bool paid = false;
    if (totalBefore > 0.0) {
        for (std::size_t i = 0; i < currentCosts_.size(); ++i) {
            const double payment = std::min({currentCosts_[i].Value(), static_cast<double>(amount), BalanceOf(i)});
            if (TryRemove(i, payment)) {
                PayEntry(i, payment);
                paid = true;
            }
        }
    }
    FinishPayment(totalBefore, paid);
    return paid;
}

void UpgradableController::FinishPayment(double totalBefore, bool paid)
{
    // This comes before the completion test so that a part payment is saved as well.
    if (paid) {
        EntitySaveSystem::SaveManager::SetDirty(*this, false);
    }
    // The exact comparison relies on payments being capped at what the entry owes, so the last one
    // can match the remainder itself instead of leaving a rounding difference.
    if (CurrentTotalCost() != 0.0) {
        return;
    }
    // Completion belongs to the payment that cleared the price. A call that finds it cleared already completes only
    // once per level; repeating it would only announce the end again for a player standing in the area.
    const bool clearedNow = totalBefore > 0.0;
    if (!clearedNow && completionRaised_) {
        return;
    }
    // The latch must close before the calls below. OnCostPaid may lead to ResetCosts, which opens
    // it for the next level, and closing it afterwards would mark that new level as already
    // announced. The transaction ends first, so its listeners are told before those of the
    // level-up.
    completionRaised_ = true;
    EndTransaction();
    OnCostPaid();
}

void UpgradableController::EndTransaction()
{
    eng::log::Info("Transaction Ended");
    onTransactionEnd_.Emit();
}

int UpgradableController::MaxLevel() const
{
    const IdleFramework::UpgradeController* upgrade = upgradeController_.Get();
    return upgrade != nullptr ? upgrade->MaxLevel() : -1;
}

void UpgradableController::OnCostPaid()
{
    LevelUp();
}

void UpgradableController::LevelUp()
{
    onLevelUp_.Emit();
}

// The returned pointer refers into the blockers list, so it must not be kept across changes to
// that list. Several entries may name the same level, and the search moves on past those whose
// station is unlocked or cannot be found.
const UpgradableController::Blockers* UpgradableController::ActiveBlocker() const
{
    const IdleFramework::UpgradeController* upgrade = upgradeController_.Get();
    if (upgrade == nullptr) {
        return nullptr;
    }
    for (const Blockers& blocker : blockers) {
        if (blocker.level != upgrade->CurrentLevel() || blocker.currencyData == nullptr) {
            continue;
        }
        const IdleEarningsUnlockableController* station =
            IdleEarningsUnlockableController::GetIdleUnlockableControllerById(blocker.currencyData->Id());
        if (station != nullptr && !station->Unlocked()) {
            return &blocker;
        }
    }
    return nullptr;
}

bool UpgradableController::IsBlocked() const
{
    return ActiveBlocker() != nullptr;
}

std::string UpgradableController::GetBlockerIcon() const
{
    const Blockers* blocker = ActiveBlocker();
    // The currency needs no null check here, because ActiveBlocker skips entries without one.
    return blocker != nullptr ? blocker->currencyData->Icon() : std::string();
}

// Upgrade "seats" and currency "coin" give "seats_cost_coin_value". The level is not part of the
// key, so a stored amount is read against whichever level is current at loading. Changing the
// format would leave existing saves unread.
std::string UpgradableController::CostKey(const IdleFramework::CurrencyAmount& entry) const
{
    return UpgradeId() + "_cost_" + OwedPrice::CurrencyIdOf(entry) + "_value";
}

// Only the remaining amounts are stored, since the full prices are taken from the upgrade again on
// loading.
void UpgradableController::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    for (const IdleFramework::CurrencyAmount& entry : currentCosts_) {
        saveData.SetValue(CostKey(entry), entry.Value());
    }
}

void UpgradableController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    // The level itself is the upgrade's, saved on the economy's entity, which the scene makes before any park
    // object and so is handed its bag first: the lists follow the saved level.
    if (!BuildPriceLists()) {
        return;
    }
    // What was paid in a visit is not saved, so the sums start at 0 after loading, with at least
    // kDeltaSlots of them.
    deltas_.assign(std::max(kDeltaSlots, currentCosts_.size()), 0.0);
    for (std::size_t i = 0; i < currentCosts_.size(); ++i) {
        IdleFramework::CurrencyAmount& entry = currentCosts_[i];
        const std::string key = CostKey(entry);
        // The entry still holds the full price at this point, so a key that was never saved leaves
        // it wholly owed.
        const double saved = saveData.GetValue<double>(key, entry.Value());
        entry.SetValue(OwedPrice::ClampedRemaining("UpgradableController", GetGameObject(), key, saved,
                                                   costs_[i].Value(), entry.Value()));
    }
}

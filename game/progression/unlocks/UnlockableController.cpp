/*
 * Keeps a park object's price, what is still owed and its unlocked flag, and takes payments until
 * the price is cleared. costs_, currentCosts_ and deltas_ are parallel lists built together in
 * OnCreate, so one index means the same entry in each. Every TryPayAmount takes money from a
 * balance, records it through PayEntry and ends in FinishPayment, which decides whether the price
 * is complete. Signals carry the results to pay areas and labels, and the save keeps the flag and
 * the owed amounts.
 */
#include "game/progression/unlocks/UnlockableController.h"

#include "engine/core/Log.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/progression/unlocks/OwedPrice.h"
#include "game/services/remote_config/RemoteConfigurationController.h"
#include "game/framework/util/ObjectExtensions.h"

#include <algorithm>

void UnlockableController::OnCreate()
{
    using Bexfield::Extensions::RemoteConfiguration::RemoteConfigurationController;
    // The flag is read here only: a price list never changes under a player who is paying it.
    const bool useB = RemoteConfigurationController::IsFeatureEnabled(kDifferentPricesFeature) && !costsB.empty();
    const std::vector<IdleFramework::CurrencyAmount>& chosen = useB ? costsB : costsA;
    costs_.clear();
    currentCosts_.clear();
    deltas_.clear();
    for (const IdleFramework::CurrencyAmount& entry : chosen) {
        costs_.push_back(entry.Clone());
        // Separate clones, because payments lower currentCosts_ while costs_ must keep the full
        // price for HasPaidAnything and for the load limit.
        currentCosts_.push_back(entry.Clone());
        deltas_.push_back(0.0);
    }
    // Registered last, as saving and loading walk the lists filled above.
    EntitySaveSystem::SaveManager::AddListener(*this);
}

void UnlockableController::OnStart()
{
    // Loading sets the flag without touching the looks, so this is where a state loaded before
    // start becomes visible.
    UpdateState(true);
}

void UnlockableController::UpdateState(bool /*instant*/)
{
    ObjectExtensions::ToggleActive(lockedState.Get(), !unlocked_);
    ObjectExtensions::ToggleActive(unlockedState.Get(), unlocked_);
}

void UnlockableController::SetUnlocked(bool value)
{
    if (value == unlocked_) {
        return;
    }
    unlocked_ = value;
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
    UpdateState(false);
}

void UnlockableController::Unlock()
{
    if (unlocked_) {
        return;
    }
    // The flag and the look change before the signals go out, so listeners already see the object
    // open. Lock, by contrast, changes both without raising a signal.
    SetUnlocked(true);
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
    onUnlockEvent_.Emit(*this);
    onUnlockCallbacks_.Emit();
}

void UnlockableController::Lock()
{
    if (unlocked_) {
        SetUnlocked(false);
    }
}

void UnlockableController::Unlockable(bool value)
{
    unlockable = value;
    // Raised on every call, even when the value stays the same.
    onUnlockable_.Emit(*this);
}

double UnlockableController::CurrentTotalCost() const
{
    return OwedPrice::Total(currentCosts_);
}

bool UnlockableController::CanPayAnyAmount() const
{
    return OwedPrice::CanPayAny(currentCosts_);
}

bool UnlockableController::HasPaidAnything() const
{
    return OwedPrice::HasPaidAnything(costs_, currentCosts_);
}

IdleFramework::CurrencyController* UnlockableController::CurrencyOf(std::size_t index)
{
    IdleFramework::CurrencyController* currency = currentCosts_[index].Currency();
    // One flag serves the whole object, so after the first warning further entries without a
    // controller stay silent.
    if (currency == nullptr && !warnedMissingCurrency_) {
        warnedMissingCurrency_ = true;
        eng::log::Warn("[UnlockableController] {}: cost entry {} ('{}') has no currency controller; it cannot be paid",
                       GetGameObject().Name(), index, OwedPrice::CurrencyIdOf(currentCosts_[index]));
    }
    return currency;
}

double UnlockableController::BalanceOf(std::size_t index)
{
    const IdleFramework::CurrencyController* currency = CurrencyOf(index);
    return currency != nullptr ? currency->Amount() : 0.0;
}

bool UnlockableController::TryRemove(std::size_t index, double payment)
{
    IdleFramework::CurrencyController* currency = CurrencyOf(index);
    return currency != nullptr && currency->TryRemoveAmount(payment);
}

void UnlockableController::PayEntry(std::size_t index, double payment)
{
    const CurrencyAmountEventArgs args = OwedPrice::PayEntry(currentCosts_, deltas_, index, payment);
    onSpendArgs_.Emit(*this, args);
}

// The amount applies to each entry and is not shared between them. With 30 coins and 5 gems owed,
// an amount of 20 and balances of 100 and 2, it pays 20 coins and 2 gems and leaves 10 and 3 owed.
bool UnlockableController::TryPayAmount(float amount)
{
    const double totalBefore = CurrentTotalCost();
    bool paid = false;
    if (totalBefore > 0.0) {
        for (std::size_t i = 0; i < currentCosts_.size(); ++i) {
            const double payment = std::min({currentCosts_[i].Value(), static_cast<double>(amount), BalanceOf(i)});
            // A zero payment is skipped unless the entry was free from the start. Money is removed
            // before PayEntry, so what is owed drops only by what was taken.
            if ((payment != 0.0 || costs_[i].Value() == 0.0) && TryRemove(i, payment)) {
                PayEntry(i, payment);
                paid = true;
            }
        }
    }
    FinishPayment(totalBefore, paid);
    return paid;
}

bool UnlockableController::TryPayAmount(const IdleFramework::CurrencyData& currency, float amount, bool fromRV)
{
    const double totalBefore = CurrentTotalCost();
    bool paid = false;
    if (totalBefore > 0.0) {
        for (std::size_t i = 0; i < currentCosts_.size(); ++i) {
            if (!OwedPrice::IsCurrency(currentCosts_[i], currency)) {
                continue;
            }
            double payment = std::min(currentCosts_[i].Value(), static_cast<double>(amount));
            // A video reward is not limited by the balance. With 100 owed, an amount of 50 and a
            // balance of 20, a normal call pays 20, while a reward lowers the debt by 50 even if
            // the removal fails.
            if (!fromRV) {
                payment = std::min(payment, BalanceOf(i));
            }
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

bool UnlockableController::TryPayAmount(const std::vector<float>& amounts)
{
    const double totalBefore = CurrentTotalCost();
    bool paid = false;
    if (totalBefore > 0.0 && !amounts.empty()) {
        // Amounts beyond the price list have no entry to pay, so they are left out.
        const std::size_t count = std::min(amounts.size(), currentCosts_.size());
        for (std::size_t i = 0; i < count; ++i) {
            const double payment = std::min({currentCosts_[i].Value(), static_cast<double>(amounts[i]), BalanceOf(i)});
            // Zero payments are not filtered here, so an accepted removal of 0 also raises the
            // spend signal and counts as paid.
            if (TryRemove(i, payment)) {
                PayEntry(i, payment);
                paid = true;
            }
        }
    }
    FinishPayment(totalBefore, paid);
    return paid;
}

void UnlockableController::FinishPayment(double totalBefore, bool paid)
{
    if (paid) {
        EntitySaveSystem::SaveManager::SetDirty(*this, false);
    }
    // An exact comparison works because a final payment equals the entry's value, and subtracting
    // a number from itself gives exactly 0.
    if (CurrentTotalCost() != 0.0) {
        return;
    }
    // Completion belongs to the payment that cleared the price. A call that finds it already cleared completes only
    // when this run has not completed yet and the object is still locked (a save reloaded fully paid); any other
    // such call would only repeat the announcement for a player standing in the area.
    const bool clearedNow = totalBefore > 0.0;
    // A save loaded with nothing owed but still locked has totalBefore at 0, so only this test
    // lets it complete.
    const bool pendingFromEarlierRun = !completionRaised_ && !unlocked_;
    if (!clearedNow && !pendingFromEarlierRun) {
        return;
    }
    // Set before the signals, so a listener that pays again from inside one finds the completion
    // already raised and returns.
    completionRaised_ = true;
    onTransactionEnd_.Emit(*this);
    if (instaUnlocked) {
        Unlock();
    } else {
        // Here the object stays locked; opening it is left to whoever answers this signal.
        onCostPaid_.Emit(*this);
    }
}

void UnlockableController::EndTransaction()
{
    // FinishPayment raises the same signal when the price clears, so listeners can hear it twice
    // in one visit.
    onTransactionEnd_.Emit(*this);
}

void UnlockableController::Pay()
{
    onSpend_.Emit();
}

std::string UnlockableController::UnlockedKey() const
{
    return prefix.empty() ? std::string(kUnlockedKey) : Prefix() + "_" + kUnlockedKey;
}

std::string UnlockableController::CostKey(const IdleFramework::CurrencyAmount& entry) const
{
    // A prefix of "gate" and a currency id of "coins" give "gate_cost_coins_value". Changing this
    // form would cut existing saves off from their amounts.
    return Prefix() + "_cost_" + OwedPrice::CurrencyIdOf(entry) + "_value";
}

void UnlockableController::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    saveData.SetValue(UnlockedKey(), unlocked_);
    for (const IdleFramework::CurrencyAmount& entry : currentCosts_) {
        saveData.SetValue(CostKey(entry), entry.Value());
    }
}

void UnlockableController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    // Saves written before prefixed objects had their own flag hold it under the plain key.
    const std::string unlockedKey = saveData.HasKey(UnlockedKey()) ? UnlockedKey() : std::string(kUnlockedKey);
    // Written directly and not through SetUnlocked, so loading neither marks the object dirty nor
    // raises the unlock signals.
    unlocked_ = saveData.GetValue<bool>(unlockedKey, unlocked_);
    for (std::size_t i = 0; i < currentCosts_.size(); ++i) {
        IdleFramework::CurrencyAmount& entry = currentCosts_[i];
        const std::string key = CostKey(entry);
        const double saved = saveData.GetValue<double>(key, entry.Value());
        // The limit is this run's price: 800 saved under one list becomes 500 if the chosen list
        // now asks 500. A missing key falls back to the amount currently owed.
        entry.SetValue(OwedPrice::ClampedRemaining("UnlockableController", GetGameObject(), key, saved,
                                                   costs_[i].Value(), entry.Value()));
    }
}

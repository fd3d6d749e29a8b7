/*
 * Keeps the debt for rebuilding a burned ride and lets it be paid off in parts. The seat level
 * selects a price list, whose copy in `currentCosts_` is the working debt that payments reduce and
 * the save data stores. Both TryPayAmount overloads end in FinishPayment, which announces the
 * rebuild once nothing is owed and then prices the next one. The ride's burned and fixed signals
 * only show or hide the payment area. Prices must be taken, by loading or by UpdateCosts, before a
 * zero debt means anything.
 */
#include "game/park/rides/AttractionReconstructionController.h"

#include "engine/core/Log.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/park/rides/AttractionController.h"
#include "game/park/rides/AttractionSeatUpgradeController.h"
#include "game/progression/unlocks/OwedPrice.h"
#include "game/services/analytics/AnalyticsManager.h"

#include <algorithm>
#include <cmath>

namespace {

double BalanceOf(const IdleFramework::CurrencyAmount& entry)
{
    // An entry without a currency controller counts as an empty balance, so a payment limited by
    // it comes to 0.
    const IdleFramework::CurrencyController* currency = entry.Currency();
    return currency != nullptr ? currency->Amount() : 0.0;
}

bool TryRemove(const IdleFramework::CurrencyAmount& entry, double payment)
{
    IdleFramework::CurrencyController* currency = entry.Currency();
    return currency != nullptr && currency->TryRemoveAmount(payment);
}

}  // namespace

void AttractionReconstructionController::OnCreate()
{
    attraction_ = GetGameObject().GetComponentInParent<AttractionController>(true);
    // A starting size only: TakePrices grows the list when a price has more entries than this.
    deltas_.assign(kDeltaSlots, 0.0);
    EntitySaveSystem::SaveManager::AddListener(*this);
}

void AttractionReconstructionController::OnEnable()
{
    AttractionController* ride = attraction_.Get();
    if (ride == nullptr) {
        return;
    }
    burned_ = ride->OnAttractionBurned().Connect([this](AttractionController&) { ShowContent(true); });
    fixed_ = ride->OnAttractionFixed().Connect([this](AttractionController&) { ShowContent(false); });
    if (AttractionSeatUpgradeController* seats = ride->SeatUpgrade()) {
        // A seat upgrade changes which price list applies, so the debt is taken anew from the list
        // for the new level.
        levelUp_ = seats->OnLevelUp().Connect([this] { UpdateCosts(); });
    }
}

void AttractionReconstructionController::OnDisable()
{
    burned_.Reset();
    fixed_.Reset();
    levelUp_.Reset();
}

void AttractionReconstructionController::OnStart()
{
    // Without a bag (no saved entity above) nothing has priced the rebuild yet; an empty price would rebuild free.
    if (!pricesTaken_) {
        UpdateCosts();
    }
}

void AttractionReconstructionController::ShowContent(bool shown)
{
    if (eng::GameObject* area = content.Get(); area != nullptr && area->ActiveSelf() != shown) {
        area->SetActive(shown);
    }
}

int AttractionReconstructionController::SeatLevel()
{
    const AttractionController* ride = attraction_.Get();
    const AttractionSeatUpgradeController* seats = ride != nullptr ? ride->SeatUpgrade() : nullptr;
    const IdleFramework::UpgradeController* upgrade = seats != nullptr ? seats->UpgradeController() : nullptr;
    const int level = upgrade != nullptr ? upgrade->CurrentLevel() : 0;
    // The floor of 0 keeps the clamp's bounds in order when `costs` is empty; CurrentPrices then
    // returns an empty list for index 0. With three lists, level 5 becomes 2. The flag keeps the
    // warning to one per component, though the clamping goes on.
    const int last = std::max(0, static_cast<int>(costs.size()) - 1);
    if ((level < 0 || level > last) && !warnedLevel_) {
        warnedLevel_ = true;
        eng::log::Warn("[AttractionReconstructionController] {}: no rebuild price for seat level {}; using level {}",
                       GetGameObject().Name(), level, std::clamp(level, 0, last));
    }
    return std::clamp(level, 0, last);
}

std::vector<IdleFramework::CurrencyAmount> AttractionReconstructionController::CurrentPrices() const
{
    if (costsIndex_ < 0 || costsIndex_ >= static_cast<int>(costs.size())) {
        return {};
    }
    return costs[static_cast<std::size_t>(costsIndex_)].GetPrices();
}

void AttractionReconstructionController::TakePrices()
{
    // This starts the debt again at the full list price; any part payment held in `currentCosts_`
    // is replaced. LoadSavedState therefore applies the saved remainders after this call.
    currentCosts_ = CurrentPrices();
    if (deltas_.size() < currentCosts_.size()) {
        deltas_.resize(currentCosts_.size(), 0.0);
    }
    pricesTaken_ = true;
}

void AttractionReconstructionController::UpdateCosts()
{
    // The index must be settled before TakePrices, which reads the list through it. The reset
    // signal comes last, so listeners see the new debt.
    costsIndex_ = SeatLevel();
    TakePrices();
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
    onCostsReset_.Emit();
}

double AttractionReconstructionController::CurrentTotalCost() const
{
    return OwedPrice::Total(currentCosts_);
}

bool AttractionReconstructionController::CanPayAnyAmount() const
{
    return OwedPrice::CanPayAny(currentCosts_);
}

bool AttractionReconstructionController::HasPaidAnything() const
{
    // Compares the untouched list price with what is still owed, so no separate record of payments
    // is needed.
    return OwedPrice::HasPaidAnything(CurrentPrices(), currentCosts_);
}

void AttractionReconstructionController::PayEntry(std::size_t index, double payment)
{
    // The debt is reduced before the signal goes out, so a listener that asks for the remaining
    // cost gets the value after this payment.
    const CurrencyAmountEventArgs args = OwedPrice::PayEntry(currentCosts_, deltas_, index, payment);
    onSpend_.Emit(*this, args);
}

bool AttractionReconstructionController::TryPayAmount(float amount)
{
    // Before the first pricing the debt list is empty and would read as fully paid, so it is
    // filled here first.
    if (!pricesTaken_) {
        UpdateCosts();
    }
    bool paid = false;
    if (CurrentTotalCost() > 0.0) {
        for (std::size_t i = 0; i < currentCosts_.size(); ++i) {
            const IdleFramework::CurrencyAmount& entry = currentCosts_[i];
            // `amount` limits each entry separately and is not shared out among them. With an
            // amount of 10, entries owing 30 and 4 and ample balances, the call pays 10 and 4.
            const double payment = std::min({entry.Value(), static_cast<double>(amount), BalanceOf(entry)});
            if (TryRemove(entry, payment)) {
                PayEntry(i, payment);
                paid = true;
            }
        }
    }
    FinishPayment(paid);
    return paid;
}

bool AttractionReconstructionController::TryPayAmount(const IdleFramework::CurrencyData& currency, float amount,
                                                      bool fromRV)
{
    if (!pricesTaken_) {
        UpdateCosts();
    }
    bool paid = false;
    if (CurrentTotalCost() > 0.0) {
        for (std::size_t i = 0; i < currentCosts_.size(); ++i) {
            const IdleFramework::CurrencyAmount& entry = currentCosts_[i];
            // Entries in other currencies stay owed, so paying off one currency does not finish a
            // mixed price.
            if (!OwedPrice::IsCurrency(entry, currency)) {
                continue;
            }
            double payment = std::min(entry.Value(), static_cast<double>(amount));
            // With 50 owed, an amount of 20 and a balance of 5, an ordinary payment is 5. With
            // `fromRV` it stays 20, and the debt falls by it even if the removal fails.
            if (!fromRV) {
                payment = std::min(payment, BalanceOf(entry));
            }
            // The removal is tried first in every case: a reward from a video still charges a balance that covers it.
            const bool removed = TryRemove(entry, payment);
            if (removed || fromRV) {
                PayEntry(i, payment);
                paid = true;
            }
        }
    }
    FinishPayment(paid);
    return paid;
}

void AttractionReconstructionController::FinishPayment(bool paid)
{
    if (paid) {
        EntitySaveSystem::SaveManager::SetDirty(*this, false);
    }
    // Also reached when nothing was paid, so a price that totals zero completes on the first
    // attempt. The exact comparison relies on the callers capping each payment at what its entry
    // owes.
    if (CurrentTotalCost() == 0.0) {
        EndTransaction();
        OnCostPaid();
    }
}

void AttractionReconstructionController::EndTransaction()
{
    eng::log::Info("Transaction Ended");
    onTransactionEnd_.Emit();
}

void AttractionReconstructionController::OnCostPaid()
{
    Resconstruct();
    // The debt is zero at this point. Pricing again after the rebuild restores the full cost;
    // without it, the next payment attempt would rebuild at once.
    UpdateCosts();
}

void AttractionReconstructionController::Resconstruct()
{
    onReconstruct_.Emit();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        const AttractionController* ride = attraction_.Get();
        // Without a ride among the parents the event is still sent, with an empty id.
        analytics->RideReconstructedCustomEvent(ride != nullptr ? ride->attractionData.id : std::string());
    }
}

std::string AttractionReconstructionController::CostKey(const IdleFramework::CurrencyAmount& entry) const
{
    const AttractionController* ride = attraction_.Get();
    const std::string name = ride != nullptr ? ride->GetGameObject().Name() : GetGameObject().Name();
    // For an object named Wheel and a currency id of coins this gives Wheel_cost_coins_value.
    // Saving and loading share this key, so renaming the object or the currency leaves older saved
    // values unread. Entries of the same currency in one list would share a key.
    return name + "_cost_" + OwedPrice::CurrencyIdOf(entry) + "_value";
}

void AttractionReconstructionController::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    // The list index is saved along with the remainders, since they only make sense against the
    // price list they came from.
    saveData.SetValue(kCostsIndexKey, costsIndex_);
    for (const IdleFramework::CurrencyAmount& entry : currentCosts_) {
        saveData.SetValue(CostKey(entry), entry.Value());
    }
}

void AttractionReconstructionController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    const int saved = saveData.GetValue<int>(kCostsIndexKey, costsIndex_);
    const int last = std::max(0, static_cast<int>(costs.size()) - 1);
    costsIndex_ = std::clamp(saved, 0, last);
    if (saved != costsIndex_) {
        eng::log::Warn("[AttractionReconstructionController] {}: saved '{}' = {} has no price list; using {}",
                       GetGameObject().Name(), kCostsIndexKey, saved, costsIndex_);
    }
    // Loads the full prices of the restored list first: they serve below as the default for a
    // missing key and as the upper limit. It also marks the prices as taken, so OnStart leaves the
    // restored debt alone.
    TakePrices();
    for (IdleFramework::CurrencyAmount& entry : currentCosts_) {
        const double price = entry.Value();
        // For a price of 100, a saved 40 stays 40, a saved 150 becomes 100, and a value that is
        // not finite falls back to 100.
        const double remaining = saveData.GetValue<double>(CostKey(entry), price);
        // What remains lies within the price: a foreign or damaged value keeps the full price owed.
        entry.SetValue(std::isfinite(remaining) ? std::clamp(remaining, 0.0, std::max(0.0, price)) : price);
    }
    const AttractionController* ride = attraction_.Get();
    // Visibility is not saved here but derived from the ride, and without a ride the area stays
    // hidden.
    ShowContent(ride != nullptr && ride->IsBurned());
    onCostsReset_.Emit();
}

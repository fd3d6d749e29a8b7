#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/framework/economy/UpgradeController.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/progression/unlocks/CurrencyAmountEventArgs.h"

#include <string>
#include <vector>

class AttractionController;

namespace IdleFramework {
class CurrencyData;
}

/// The price of rebuilding a burned ride: one price list per seat level of the ride, the one of its current level
/// owed until paid (what remains is saved), and `content` (the rebuild area and its labels) shown while the ride is
/// burned. A paid rebuild raises OnReconstruct (the ride rebuilds itself) and owes the full price again at once,
/// ready for the next fire.
class AttractionReconstructionController : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kCostsIndexKey = "costsIndex";
    static constexpr std::size_t kDeltaSlots = 4;

    std::vector<IdleFramework::UpgradeController::UpgradePrice> costs;  ///< by seat level, from the first
    eng::Ref<eng::GameObject> content;

    template <class V>
    void Describe(V& v)
    {
        v("costs", costs);
        v("content", content);
    }

    const std::vector<IdleFramework::CurrencyAmount>& CurrentCosts() const { return currentCosts_; }
    const std::vector<IdleFramework::UpgradeController::UpgradePrice>& Costs() const { return costs; }
    AttractionController* Attraction() const { return attraction_.Get(); }
    int CostIndex() const { return costsIndex_; }
    std::vector<double>& Deltas() { return deltas_; }
    /// Copies of the prices of the current seat level (empty when no list is authored).
    std::vector<IdleFramework::CurrencyAmount> CurrentPrices() const;

    /// What remains to pay, all currencies together.
    double CurrentTotalCost() const;
    /// True when nothing remains, or when some remaining entry has a balance above 0 to pay from.
    bool CanPayAnyAmount() const;
    /// Some of the current price has been paid.
    bool HasPaidAnything() const;
    /// Pays up to `amount` of every remaining entry, each limited by its balance. Clearing the price ends the
    /// transaction and rebuilds.
    bool TryPayAmount(float amount);
    /// Pays up to `amount` of the entries of `currency`; limited by the balance unless `fromRV`, which pays the
    /// entry even when the balance cannot (after trying to charge it).
    bool TryPayAmount(const IdleFramework::CurrencyData& currency, float amount, bool fromRV);
    /// Logs "Transaction Ended" and raises OnTransactionEnd.
    void EndTransaction();
    /// The price of the seat level the ride has now, owed in full.
    void UpdateCosts();
    /// The price is paid: rebuild, then owe the price again.
    void OnCostPaid();
    /// Raises OnReconstruct and reports the rebuild.
    void Resconstruct();

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

    eng::Sink<void(AttractionReconstructionController&, const CurrencyAmountEventArgs&)> OnSpend() { return onSpend_; }
    eng::Sink<void()> OnReconstruct() { return onReconstruct_; }
    eng::Sink<void()> OnTransactionEnd() { return onTransactionEnd_; }
    /// The owed list was taken afresh: a new seat level's price, the price owed again after a rebuild, or what
    /// remained in the save. The cost rows redraw on it, since a load may come after they were shown.
    eng::Sink<void()> OnCostsReset() { return onCostsReset_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    /// The seat upgrade's level, held to the authored lists (warned once when it lies beyond them).
    int SeatLevel();
    /// A fresh copy of the prices of `costsIndex_`.
    void TakePrices();
    void PayEntry(std::size_t index, double payment);
    void FinishPayment(bool paid);
    std::string CostKey(const IdleFramework::CurrencyAmount& entry) const;
    void ShowContent(bool shown);

    eng::Ref<AttractionController> attraction_;
    std::vector<IdleFramework::CurrencyAmount> currentCosts_;
    std::vector<double> deltas_;
    int costsIndex_ = 0;
    bool pricesTaken_ = false;
    bool warnedLevel_ = false;
    eng::ScopedConnection burned_;
    eng::ScopedConnection fixed_;
    eng::ScopedConnection levelUp_;
    eng::Signal<void(AttractionReconstructionController&, const CurrencyAmountEventArgs&)> onSpend_;
    eng::Signal<void()> onReconstruct_;
    eng::Signal<void()> onTransactionEnd_;
    eng::Signal<void()> onCostsReset_;
};

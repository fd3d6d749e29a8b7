#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/progression/unlocks/CurrencyAmountEventArgs.h"

#include <cstddef>
#include <string>
#include <vector>

namespace IdleFramework {
class CurrencyController;
class CurrencyData;
}  // namespace IdleFramework

/// A park object the player buys: a pay-as-you-go price in one or more currencies, what is still owed of each, the
/// locked and unlocked looks, and the saved state. Pay areas hand it payments in steps; labels, flights and
/// analytics listen to its events; the owning park object decides when a fully paid object unlocks (unless
/// `instaUnlocked`).
class UnlockableController : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kDifferentPricesFeature = "different_coin_prices";  ///< remote flag: use costsB
    /// The saved flag; objects with an authored prefix save it as prefix + "_" + this.
    static constexpr const char* kUnlockedKey = "unlocked";

    std::string prefix;          ///< save-key prefix; "unlock" when empty
    bool unlockable = true;      ///< may be paid for now (pay areas and labels stay idle while false)
    bool instaUnlocked = false;  ///< unlock as soon as nothing is owed, instead of announcing OnCostPaid
    std::vector<IdleFramework::CurrencyAmount> costsA;  ///< the price, one entry per currency, in label order
    std::vector<IdleFramework::CurrencyAmount> costsB;  ///< the price under the remote "different_coin_prices"
    eng::Ref<eng::GameObject> lockedState;              ///< shown while locked; may be absent
    eng::Ref<eng::GameObject> unlockedState;            ///< shown while unlocked; may be absent

    template <class V>
    void Describe(V& v)
    {
        DescribeUnlockable(v);
    }

    std::string Prefix() const { return prefix.empty() ? "unlock" : prefix; }
    bool Unlocked() const { return unlocked_; }
    /// On a change: stores it, marks the save dirty and shows the matching look.
    void SetUnlocked(bool value);
    bool IsUnlockable() const { return unlockable; }

    const std::vector<IdleFramework::CurrencyAmount>& Costs() const { return costs_; }
    const std::vector<IdleFramework::CurrencyAmount>& CurrentCosts() const { return currentCosts_; }
    std::vector<double>& Deltas() { return deltas_; }
    const std::vector<double>& Deltas() const { return deltas_; }

    /// The sum of what is still owed.
    double CurrentTotalCost() const;
    /// True when nothing is owed, or when some owed currency has a balance above 0.
    bool CanPayAnyAmount() const;
    /// True when some of the price has been paid.
    bool HasPaidAnything() const;

    /// One step: up to `amount` of every owed currency, limited by the balance.
    bool TryPayAmount(float amount);
    /// Up to `amount` of one currency; `fromRV` pays even when the balance cannot cover it.
    bool TryPayAmount(const IdleFramework::CurrencyData& currency, float amount, bool fromRV);
    /// One amount per cost entry, in the order of CurrentCosts().
    bool TryPayAmount(const std::vector<float>& amounts);
    /// Raises OnTransactionEnd: the payment run of a pay area ended.
    void EndTransaction();
    /// Raises onSpend.
    void Pay();

    virtual void Lock();
    virtual void Unlock();
    /// Stores the flag and raises OnUnlockable, also when it did not change.
    virtual void Unlockable(bool value);
    /// Shows the locked or unlocked look.
    virtual void UpdateState(bool instant);

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

    eng::Sink<void(UnlockableController&, const CurrencyAmountEventArgs&)> OnSpend() { return onSpendArgs_; }
    eng::Sink<void()> onSpend() { return onSpend_; }
    eng::Sink<void(UnlockableController&)> OnUnlock() { return onUnlockEvent_; }
    eng::Sink<void(UnlockableController&)> OnUnlockable() { return onUnlockable_; }
    eng::Sink<void(UnlockableController&)> OnCostPaid() { return onCostPaid_; }
    eng::Sink<void(UnlockableController&)> OnTransactionEnd() { return onTransactionEnd_; }
    /// The callbacks the scene binds to the unlock; invoked after OnUnlock.
    eng::Sink<void()> onUnlock() { return onUnlockCallbacks_; }

protected:
    template <class V>
    void DescribeUnlockable(V& v)
    {
        v("prefix", prefix);
        v("unlockable", unlockable);
        v("unlocked", unlocked_);
        v("instaUnlocked", instaUnlocked);
        v("costsA", costsA);
        v("costsB", costsB);
        v("lockedState", lockedState);
        v("unlockedState", unlockedState);
    }

    void OnCreate() override;
    void OnStart() override;

    bool unlocked_ = false;
    std::vector<IdleFramework::CurrencyAmount> costs_;
    std::vector<IdleFramework::CurrencyAmount> currentCosts_;
    std::vector<double> deltas_;

    eng::Signal<void(UnlockableController&, const CurrencyAmountEventArgs&)> onSpendArgs_;
    eng::Signal<void()> onSpend_;
    eng::Signal<void(UnlockableController&)> onUnlockEvent_;
    eng::Signal<void(UnlockableController&)> onUnlockable_;
    eng::Signal<void(UnlockableController&)> onCostPaid_;
    eng::Signal<void(UnlockableController&)> onTransactionEnd_;
    eng::Signal<void()> onUnlockCallbacks_;

private:
    /// Raises the completion when this call cleared the price, or when it is the first call of the run to find an
    /// already cleared price on a locked object; marks the save dirty once when anything was paid.
    void FinishPayment(double totalBefore, bool paid);
    void PayEntry(std::size_t index, double payment);
    IdleFramework::CurrencyController* CurrencyOf(std::size_t index);
    double BalanceOf(std::size_t index);
    bool TryRemove(std::size_t index, double payment);
    std::string UnlockedKey() const;
    std::string CostKey(const IdleFramework::CurrencyAmount& entry) const;

    bool completionRaised_ = false;  ///< this run has announced the cleared price; not saved
    bool warnedMissingCurrency_ = false;
};

#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/progression/unlocks/CurrencyAmountEventArgs.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace IdleFramework {
class CurrencyController;
class CurrencyData;
class UpgradeController;
class UpgradeData;
}  // namespace IdleFramework

/// A park object the player levels up by paying: a pay-as-you-go price over one priced upgrade of the economy, what
/// is still owed of the current level per currency, what was paid in the current visit, and the levels held back
/// until an idle-earnings station is bought. Pay areas hand it payments; labels, sounds, analytics and the owning
/// object listen. This base only announces a paid level; derived classes decide what a level-up does.
class UpgradableController : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    /// While the upgrade stands at `level`, it waits for the delivery station whose resource id is the currency's id.
    struct Blockers {
        int level = 0;
        std::shared_ptr<IdleFramework::CurrencyData> currencyData;

        template <class V>
        void Describe(V& v)
        {
            v("level", level);
            v("currencyData", currencyData);
        }
    };

    /// One slot per currency of the game; a price of more entries gets more.
    static constexpr std::size_t kDeltaSlots = 4;

    /// Names the upgrade: its id finds the economy's upgrade and begins the save keys.
    std::shared_ptr<IdleFramework::UpgradeData> upgradeData;
    std::vector<Blockers> blockers;

    template <class V>
    void Describe(V& v)
    {
        DescribeUpgradable(v);
    }

    IdleFramework::UpgradeController* UpgradeController() const { return upgradeController_.Get(); }
    /// The upgrade's id, or "" without a record.
    std::string UpgradeId() const;
    /// The price of the current level without its free entries.
    const std::vector<IdleFramework::CurrencyAmount>& Costs() const { return costs_; }
    /// What is still owed, entry by entry of Costs().
    const std::vector<IdleFramework::CurrencyAmount>& CurrentCosts() const { return currentCosts_; }
    /// Paid in the current visit, by entry of Costs().
    std::vector<double>& Deltas() { return deltas_; }
    const std::vector<double>& Deltas() const { return deltas_; }
    const std::vector<Blockers>& BlockersList() const { return blockers; }

    /// The sum of what is still owed.
    double CurrentTotalCost() const;
    /// True when nothing is owed, or when some owed currency has a balance above 0.
    virtual bool CanPayAnyAmount() const;
    /// True when some of the level's price has been paid.
    bool HasPaidAnything() const;

    /// One amount per entry of CurrentCosts(), each limited by what is owed and the balance: the pay area's step.
    bool TryPayAmount(const std::vector<float>& amounts);
    /// Up to `amount` of one currency; `fromRV` pays the entry even when the balance cannot cover it.
    virtual bool TryPayAmount(const IdleFramework::CurrencyData& currency, float amount, bool fromRV);
    /// The same amount for every entry.
    virtual bool TryPayAmount(float amount);
    /// Logs "Transaction Ended" and raises OnTransactionEnd: the payment run of a visit ended.
    void EndTransaction();

    /// The level is paid: LevelUp().
    virtual void OnCostPaid();
    /// Raises OnLevelUp. Derived classes advance the upgrade, call this, reset the costs and mark the save dirty.
    virtual void LevelUp();
    /// Whether another level may be bought; always here, derived classes have their maximum.
    virtual bool CanUpgrade() const { return true; }
    /// The last level that can be reached, for reports: the upgrade's cap here, -1 without one.
    virtual int MaxLevel() const;
    /// The price lists for the upgrade's current level, then OnCostReset. What was paid this visit is kept.
    virtual void ResetCosts();
    /// The price lists of the current level, built once from the upgrade when no save has built them (a first run,
    /// or an object without a saved entity). False while there is no upgrade to price them.
    bool EnsurePrices();
    /// A blocker of the current level waits for a station that exists and is still locked.
    virtual bool IsBlocked() const;
    /// The icon of the first blocking currency; "" when nothing blocks.
    std::string GetBlockerIcon() const;

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

    eng::Sink<void(UpgradableController&, const CurrencyAmountEventArgs&)> OnSpend() { return onSpend_; }
    eng::Sink<void()> OnCostReset() { return onCostReset_; }
    eng::Sink<void()> OnLevelUp() { return onLevelUp_; }
    eng::Sink<void()> OnTransactionEnd() { return onTransactionEnd_; }

protected:
    template <class V>
    void DescribeUpgradable(V& v)
    {
        v("UpgradeData", upgradeData);
        v("blockers", blockers);
    }

    void OnCreate() override;
    void OnStart() override;

    std::vector<IdleFramework::CurrencyAmount> costs_;
    std::vector<IdleFramework::CurrencyAmount> currentCosts_;
    std::vector<double> deltas_;

private:
    /// Looks the upgrade up by the record's id; warns once when it cannot be found.
    void LookUpUpgrade();
    /// Fresh copies of the current level's price without free entries into both lists; false without an upgrade.
    bool BuildPriceLists();
    /// Raises the completion when this call cleared the price, or when it is the first call of the level to find
    /// the price cleared (a level saved fully paid, or a free level); marks the save dirty once when anything was
    /// paid.
    void FinishPayment(double totalBefore, bool paid);
    /// Whether a payment call may take anything: a priced level that may still be bought.
    bool MayTakePayment();
    void PayEntry(std::size_t index, double payment);
    IdleFramework::CurrencyController* CurrencyOf(std::size_t index);
    double BalanceOf(std::size_t index);
    bool TryRemove(std::size_t index, double payment);
    std::string CostKey(const IdleFramework::CurrencyAmount& entry) const;
    /// The first blocker of the current level whose station exists and is locked, or null.
    const Blockers* ActiveBlocker() const;

    eng::Ref<IdleFramework::UpgradeController> upgradeController_;
    bool pricesBuilt_ = false;       ///< the lists hold a real level's price
    bool completionRaised_ = false;  ///< this level has announced its cleared price; not saved
    bool warnedMissingUpgrade_ = false;
    bool warnedMissingCurrency_ = false;

    eng::Signal<void(UpgradableController&, const CurrencyAmountEventArgs&)> onSpend_;
    eng::Signal<void()> onCostReset_;
    eng::Signal<void()> onLevelUp_;
    eng::Signal<void()> onTransactionEnd_;
};

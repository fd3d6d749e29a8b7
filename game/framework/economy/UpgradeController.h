#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ReadContext.h"
#include "engine/time/Routine.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/framework/economy/EconomyEnums.h"
#include "game/framework/economy/EconomyRecords.h"
#include "game/framework/economy/IdleEntityController.h"
#include "game/framework/save/ISavedEntityListener.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace IdleFramework {

class AbstractUpgradeModel;
class CurrencyData;
class UpgradeData;
class UpgradeModifierController;

/// A level that rises by paying a price, one amount per currency. The price of each level grows from a base price
/// by one of three rules; an upgrade may hang under a base upgrade and take its level, base price and unlock from
/// it. Every change re-prices the upgrade and ripples to its dependants; the own level is saved.
class UpgradeController final : public IdleEntityController, public EntitySaveSystem::ISavedEntityListener {
public:
    enum class InheritPriceMethod { None = 0, CurrentPrice = 1, BasePrice = 2 };

    /// One price: an amount per currency, by position.
    class UpgradePrice {
    public:
        template <class V>
        void Describe(V& v)
        {
            v("prices", prices);
        }

        const std::vector<CurrencyAmount>& Prices() const { return prices; }
        /// A copy in which every amount is cloned.
        std::vector<CurrencyAmount> GetPrices() const;
        UpgradePrice Clone() const;
        void Clear() { prices.clear(); }
        void AddPrice(CurrencyAmount currencyAmount) { prices.push_back(std::move(currencyAmount)); }

        std::vector<CurrencyAmount> prices;
    };

    static constexpr const char* kLevelKey = "_level";  ///< after the prefix; an int, the own level

    template <class V>
    void Describe(V& v)
    {
        DescribeEntity(v);
        v("title", title);
        v("icon", icon);
        v("upgradeData", upgradeData);
        v("baseUpgrade", baseUpgrade);
        v("baseUpgradeIncreaseMethod", baseUpgradeIncreaseMethod);
        v("baseUpgradeIncrease", baseUpgradeIncrease);
        v("currency", currency);
        v("basePrices", basePrices);
        v("inheritLevel", inheritLevel);
        v("inheritPriceMethod", inheritPriceMethod);
        v("increaseMethod", increaseMethod);
        v("upgradeModel", upgradeModel);
        v("priceIncreases", priceIncreases);
        v("priceCurves", priceCurves);
        v("level", level);
        v("maxLevel", maxLevel);
        v("unlocked", unlocked);
        v("unlocksAtBaseUpgradeLevelMethod", unlocksAtBaseUpgradeLevelMethod);
        v("unlocksAtBaseUpgradeLevel", unlocksAtBaseUpgradeLevel);
        v("modifiers", modifiers);
    }
    /// Checks authored prices once they are read: a negative base price, or an increase or curve list with fewer
    /// entries than the base price, is an error naming the object and field, and is put back to a usable value.
    void Validate(eng::data::ReadContext& context);

    std::string_view EntityType() const override { return "Upgrade"; }
    void Validate() override;

    int Level() const { return level; }
    void SetLevel(int value) { SetProperty(level, value); }
    int MaxLevel() const { return maxLevel; }
    void SetMaxLevel(int value) { SetProperty(maxLevel, value); }
    const UpgradePrice& BasePrices() const { return basePrices; }
    /// A new price always counts as a change.
    void SetBasePrices(UpgradePrice prices);
    const UpgradePrice& PriceIncreases() const { return priceIncreases; }
    void SetPriceIncreases(UpgradePrice increases);
    bool UnlockedSelf() const { return unlocked; }
    void SetUnlockedSelf(bool value) { SetProperty(unlocked, value); }

    int CurrentLevel() const { return currentLevel; }
    int CurrentRelativeLevel() const { return currentRelativeLevel; }
    const UpgradePrice& CurrentBasePrice() const { return currentBasePrice; }
    const UpgradePrice& CurrentPrices() const { return currentPrices; }
    /// Unlocked itself, and by its base upgrade.
    bool Unlocked() const { return unlockedInHierarchy; }
    bool FreeUpgrade() const { return freeUpgrade; }
    UpgradeController* BaseUpgrade() const { return baseUpgrade.Get(); }
    UpgradeData* GetUpgradeData() const { return upgradeData.get(); }
    const std::vector<eng::Ref<UpgradeModifierController>>& Modifiers() const { return modifiers; }
    UpgradeModifierController* MainModifier() const;

    /// From the data record when one is set, else the own fields.
    std::string Title() const;
    std::string Icon() const;
    /// The own currency record, else the money currency's; nullptr when neither exists.
    CurrencyData* Currency() const;

    /// A base upgrade is set and its level counts towards this one's.
    bool InheritLevel() const { return baseUpgrade.Get() != nullptr && inheritLevel; }
    /// The cap is 0 or more and the current level has reached it.
    bool IsMaxLevel() const { return maxLevel >= 0 && currentLevel >= maxLevel; }
    bool CanLevelUp() const { return !IsMaxLevel() && unlockedInHierarchy; }
    /// CanLevelUp, and the next price can be paid (or the next upgrade is free).
    bool CanUpgrade() const;
    /// Pays the next price and gains a level; nothing when CanUpgrade is false.
    void Upgrade();
    /// Gains up to `levels` levels, stopping at the cap or a lock; then marks the save dirty and raises OnUpgrade
    /// once, also when no level was gained.
    void LevelUp(int levels = 1);
    /// The next upgrades cost nothing; with a timeout above 0, for that many seconds of game time.
    void SetFreeUpgrade(bool active, float timeout = 0.0f);
    void ClearFreeUpgrade();
    /// Replaces the price curves without validating. False, keeping the old ones, when a non-empty list has fewer
    /// curves than the base price has currencies.
    bool TryOverrideCurvePrice(std::vector<eng::Curve> curves);

    UpgradeModifierController* GetModifier(std::string_view modifierId) const;
    bool TryGetModifier(std::string_view modifierId, UpgradeModifierController*& modifier) const;

    /// The price of `level` by the upgrade model or the growth rule, from the current base price.
    UpgradePrice GetPricesAtLevel(int atLevel);

    eng::Sink<void(UpgradeController&)> OnUpgrade() { return onUpgrade_; }

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

    // Authored.
    std::string title;
    std::string icon;
    std::shared_ptr<UpgradeData> upgradeData;
    eng::Ref<UpgradeController> baseUpgrade;
    IncreaseMethod baseUpgradeIncreaseMethod = IncreaseMethod::Value;
    float baseUpgradeIncrease = 1.0f;
    std::shared_ptr<CurrencyData> currency;
    UpgradePrice basePrices;
    bool inheritLevel = false;
    InheritPriceMethod inheritPriceMethod = InheritPriceMethod::None;
    IncreaseMethod increaseMethod = IncreaseMethod::Value;
    eng::Ref<AbstractUpgradeModel> upgradeModel;
    UpgradePrice priceIncreases;
    std::vector<eng::Curve> priceCurves;
    int level = -1;     ///< -1 becomes 0 at creation
    int maxLevel = -1;  ///< negative: no cap
    bool unlocked = true;
    UnlockMethod unlocksAtBaseUpgradeLevelMethod = UnlockMethod::Level;
    int unlocksAtBaseUpgradeLevel = -1;
    std::vector<eng::Ref<UpgradeModifierController>> modifiers;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    eng::Routine ClearFreeUpgradeAfter(float seconds);
    void StopFreeUpgradeRoutine();
    /// The entry of `source` to inherit, or the own entry when the base upgrade's list is too short.
    CurrencyAmount InheritedEntry(const CurrencyAmount& own, const UpgradePrice& source, std::size_t index) const;

    int currentLevel = 0;
    int currentRelativeLevel = 0;
    UpgradePrice currentBasePrice;
    UpgradePrice currentPrices;
    bool unlockedInHierarchy = true;
    bool freeUpgrade = false;

    eng::Signal<void(UpgradeController&)> onUpgrade_;
    eng::ScopedConnection baseInvalidated_;
    eng::RoutineHandle freeUpgradeRoutine_;
};

constexpr std::array<std::pair<UpgradeController::InheritPriceMethod, std::string_view>, 3> EnumNames(
    UpgradeController::InheritPriceMethod*)
{
    using M = UpgradeController::InheritPriceMethod;
    return {{{M::None, "None"}, {M::CurrentPrice, "CurrentPrice"}, {M::BasePrice, "BasePrice"}}};
}

}  // namespace IdleFramework

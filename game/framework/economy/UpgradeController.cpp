/*
 * Runs an upgrade whose price follows its level and which can take level, price and unlocking from
 * a base upgrade. Validate() derives the current level, the unlock state, the base prices and the
 * current prices in that order, then signals, so upgrades that follow this one recompute after it.
 * Upgrade() tests CanUpgrade, takes the prices and raises the level through LevelUp. The Validate
 * overload with a ReadContext repairs the configured price lists, so that the length checks in
 * GetPricesAtLevel hold later.
 */
#include "game/framework/economy/UpgradeController.h"

#include "engine/core/Expects.h"
#include "engine/core/Log.h"
#include "game/framework/economy/AbstractUpgradeModel.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/IdleManager.h"
#include "game/framework/economy/UpgradeData.h"
#include "game/framework/economy/UpgradeModifierController.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace IdleFramework {

std::vector<CurrencyAmount> UpgradeController::UpgradePrice::GetPrices() const
{
    std::vector<CurrencyAmount> copy;
    copy.reserve(prices.size());
    for (const CurrencyAmount& price : prices) {
        copy.push_back(price.Clone());
    }
    return copy;
}

UpgradeController::UpgradePrice UpgradeController::UpgradePrice::Clone() const
{
    UpgradePrice clone;
    clone.prices = GetPrices();
    return clone;
}

void UpgradeController::Validate(eng::data::ReadContext& context)
{
    for (std::size_t i = 0; i < basePrices.prices.size(); ++i) {
        CurrencyAmount& price = basePrices.prices[i];
        // NaN needs its own test because NaN < 0.0 is false.
        if (price.value < 0.0 || std::isnan(price.value)) {
            context.Error(fmt::format("basePrices.prices[{}].value", i),
                          fmt::format("a price cannot be {}; 0 is used", price.value));
            price.value = 0.0;
        }
    }
    // GetPricesAtLevel indexes these lists by base price. For two base prices, one entry is too
    // few and the list is cleared, three are kept with a warning, and none at all is valid and
    // means no growth.
    const auto checkLength = [&](std::string_view field, std::size_t count, auto clear) {
        const std::size_t needed = basePrices.prices.size();
        if (count == 0 || count == needed) {
            return;
        }
        if (count < needed) {
            context.Error(field, fmt::format("{} entries for {} base prices; one is needed per base price, so the "
                                             "list is dropped and the price stays at the base price",
                                             count, needed));
            clear();
            return;
        }
        context.Warn(field, fmt::format("{} entries for {} base prices; the entries after the last base price are "
                                        "never used",
                                        count, needed));
    };
    // The list that the chosen method reads is the one checked; the other may have any length.
    switch (increaseMethod) {
        case IncreaseMethod::Value:
        case IncreaseMethod::Percent:
            checkLength("priceIncreases.prices", priceIncreases.prices.size(), [this] { priceIncreases.Clear(); });
            break;
        case IncreaseMethod::Curve:
            checkLength("priceCurves", priceCurves.size(), [this] { priceCurves.clear(); });
            break;
    }
}

void UpgradeController::OnCreate()
{
    if (level == -1) {
        level = 0;
    }
    EntitySaveSystem::SaveManager::AddListener(*this);
    UpgradeController* base = baseUpgrade.Get();
    if (base == nullptr) {
        return;
    }
    // This reports the mismatch but does not stop the inheritance: InheritedEntry falls back to
    // the own price for each index the base lacks.
    if (inheritPriceMethod != InheritPriceMethod::None && base->basePrices.prices.size() < basePrices.prices.size()) {
        eng::log::Error(
            "[UpgradeController] '{}' inherits {} prices from '{}', which has only {}; the others keep "
            "their own price",
            GetGameObject().Name(), basePrices.prices.size(), base->GetGameObject().Name(),
            base->basePrices.prices.size());
    }
    // A base's new level or price reaches this upgrade through here. The base references must not
    // form a loop, since Validate() ends by signalling its own followers.
    baseInvalidated_ = base->OnInvalidate().Connect([this](IdleEntityController&) { Validate(); });
}

void UpgradeController::OnDestroy()
{
    baseInvalidated_.Reset();
}

CurrencyAmount UpgradeController::InheritedEntry(const CurrencyAmount& own, const UpgradePrice& source,
                                                 std::size_t index) const
{
    if (index >= source.prices.size()) {
        return own.Clone();
    }
    const CurrencyAmount& inherited = source.prices[index];
    const double v = inherited.value;
    // Percent is a plain factor here, unlike in GetPricesAtLevel, where it is added to 1. An
    // inherited 200 with an increase of 0.5 becomes 100 by Percent and 200.5 by Value; the own
    // price plays no part in either.
    switch (baseUpgradeIncreaseMethod) {
        case IncreaseMethod::Percent:
            return inherited.Clone(v * baseUpgradeIncrease);
        case IncreaseMethod::Value:
            return inherited.Clone(v + baseUpgradeIncrease);
        case IncreaseMethod::Curve:
            return own.Clone();
    }
    return own.Clone();
}

void UpgradeController::Validate()
{
    UpgradeController* base = baseUpgrade.Get();
    // With level 3, a base at 4 and a cap of 5, the sum 7 is held to a currentLevel of 5, while
    // currentRelativeLevel leaves the base out and stays 3. The stored level itself is not
    // changed.
    int effective = level;
    if (base != nullptr && inheritLevel) {
        effective += base->currentLevel;
    }
    // A cap of exactly 0 caps nothing here, though CanLevelUp and IsMaxLevel count it as reached.
    currentLevel = maxLevel > 0 ? std::min(effective, maxLevel) : effective;
    currentRelativeLevel = maxLevel > 0 ? std::min(level, maxLevel) : level;

    // The base can withhold the unlock but not grant it: an upgrade whose own flag is off stays
    // locked whatever level the base has.
    unlockedInHierarchy = unlocked;
    if (base != nullptr) {
        switch (unlocksAtBaseUpgradeLevelMethod) {
            case UnlockMethod::Level:
                unlockedInHierarchy = unlockedInHierarchy && base->currentLevel >= unlocksAtBaseUpgradeLevel;
                break;
            case UnlockMethod::MaxLevel:
                unlockedInHierarchy = unlockedInHierarchy && base->currentLevel >= base->maxLevel;
                break;
        }
    }

    // Works on a clone because inherited entries overwrite it below, while basePrices has to keep
    // the configured values for the next Validate().
    currentBasePrice = basePrices.Clone();
    if (base != nullptr && inheritPriceMethod != InheritPriceMethod::None) {
        // CurrentPrice takes what the base costs at its present level; the other choice takes the
        // base's price before its own level growth.
        const UpgradePrice& source =
            inheritPriceMethod == InheritPriceMethod::CurrentPrice ? base->currentPrices : base->currentBasePrice;
        for (std::size_t i = 0; i < currentBasePrice.prices.size(); ++i) {
            currentBasePrice.prices[i] = InheritedEntry(currentBasePrice.prices[i], source, i);
        }
    }

    // This has to follow the block above, as GetPricesAtLevel starts from currentBasePrice. The
    // data object and the listeners come after it so that they read finished prices.
    currentPrices = GetPricesAtLevel(currentLevel);
    if (upgradeData != nullptr) {
        upgradeData->Validate(*this);
    }
    Invalidate();
}

UpgradeController::UpgradePrice UpgradeController::GetPricesAtLevel(int atLevel)
{
    // A model replaces the whole rule below, including the length checks.
    if (AbstractUpgradeModel* model = upgradeModel.Get()) {
        return model->GetPriceAtLevel(*this, atLevel);
    }
    UpgradePrice result;
    const std::size_t count = currentBasePrice.prices.size();
    // An empty list switches growth off and leaves each price at its base value, so a length is
    // demanded just when the list will be indexed.
    const bool useIncreases = !priceIncreases.prices.empty() && increaseMethod != IncreaseMethod::Curve;
    const bool useCurves = !priceCurves.empty() && increaseMethod == IncreaseMethod::Curve;
    eng::Expects(!useIncreases || priceIncreases.prices.size() >= count,
                 "UpgradeController: priceIncreases needs an entry for every base price");
    eng::Expects(!useCurves || priceCurves.size() >= count,
                 "UpgradeController: priceCurves needs a curve for every base price");
    for (std::size_t i = 0; i < count; ++i) {
        const CurrencyAmount& entry = currentBasePrice.prices[i];
        double value = entry.value;
        // For a base price of 100 at level 2, a Value increase of 20 gives 140 and a Percent
        // increase of 0.15 gives 100 x 1.3225 = 132.25.
        switch (increaseMethod) {
            case IncreaseMethod::Value:
                if (useIncreases) {
                    value += priceIncreases.prices[i].value * atLevel;
                }
                break;
            case IncreaseMethod::Percent:
                if (useIncreases) {
                    value *= std::pow(1.0 + priceIncreases.prices[i].value, atLevel);  // 0.15: 15 % more per level
                }
                break;
            case IncreaseMethod::Curve:
                if (useCurves) {
                    // The curve's result is added to the base price, and its axis starts at 1:
                    // level 0 reads the curve at 1, level 3 at 4.
                    value += priceCurves[i].Evaluate(static_cast<float>(atLevel + 1));
                }
                break;
        }
        result.AddPrice(entry.Clone(value));
    }
    return result;
}

void UpgradeController::SetBasePrices(UpgradePrice prices)
{
    basePrices = std::move(prices);
    SetDirty();
}

void UpgradeController::SetPriceIncreases(UpgradePrice increases)
{
    priceIncreases = std::move(increases);
    SetDirty();
}

UpgradeModifierController* UpgradeController::MainModifier() const
{
    // List order matters, as the first entry serves as the main modifier; the result is also null
    // when that first reference is unset.
    return modifiers.empty() ? nullptr : modifiers.front().Get();
}

std::string UpgradeController::Title() const
{
    return upgradeData != nullptr ? upgradeData->Title() : title;
}

std::string UpgradeController::Icon() const
{
    return upgradeData != nullptr ? upgradeData->Icon() : icon;
}

// The own currency wins; otherwise this needs a manager, its main currency and that currency's
// data, and gives null if one of the first two is absent.
CurrencyData* UpgradeController::Currency() const
{
    if (currency != nullptr) {
        return currency.get();
    }
    IdleManager* manager = IdleManager::Instance();
    CurrencyController* money = manager != nullptr ? manager->MainCurrency() : nullptr;
    return money != nullptr ? money->GetCurrencyData() : nullptr;
}

bool UpgradeController::CanUpgrade() const
{
    if (!CanLevelUp()) {
        return false;
    }
    // Tested after CanLevelUp, so a free upgrade skips the price but not the level conditions.
    if (freeUpgrade) {
        return true;
    }
    // Summed per currency: two entries of one currency must be covered together, or paying the first would
    // succeed, the second fail, and the money be gone without a level.
    std::map<CurrencyController*, double> totals;
    for (const CurrencyAmount& price : currentPrices.prices) {
        CurrencyController* controller = price.Currency();
        if (controller == nullptr) {
            return price.CanRemoveFromCurrency();  // logs the missing currency; false
        }
        totals[controller] += price.value;
    }
    // Entries of 60 and 50 in one currency total 110, so an amount of 100 is refused although it
    // covers either alone. Without prices the map is empty, all_of gives true and the upgrade
    // costs nothing.
    return std::all_of(totals.begin(), totals.end(),
                       [](const auto& entry) { return entry.first->Amount() >= entry.second; });
}

void UpgradeController::Upgrade()
{
    if (!CanUpgrade()) {
        return;
    }
    if (freeUpgrade) {
        LevelUp(1);
        return;
    }
    const std::vector<CurrencyAmount> prices = currentPrices.prices;  // removals re-price through the ripple
    bool paid = true;
    for (const CurrencyAmount& price : prices) {
        // The removal stands left of && so that it runs even when paid is already false.
        paid = price.TryRemoveFromCurrency() && paid;  // every removal is attempted
    }
    if (paid) {
        LevelUp(1);
    }
}

void UpgradeController::LevelUp(int levels)
{
    for (int i = 0; i < levels; ++i) {
        // Asking for three levels when one is left raises one. The save mark and the signal below
        // come once per call, however many levels were gained.
        if (!CanLevelUp()) {
            break;
        }
        SetLevel(level + 1);  // validates, so the cap and the unlock are tested again
    }
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
    onUpgrade_.Emit(*this);
}

void UpgradeController::SetFreeUpgrade(bool active, float timeout)
{
    freeUpgrade = active;
    // An earlier timer has to go first: if 60 seconds are granted 8 seconds into a 10 second
    // period, the old routine would otherwise end the new one after 2 seconds. With a timeout of 0
    // or less no timer starts, and the upgrade stays free until it is cleared.
    StopFreeUpgradeRoutine();
    if (active && timeout > 0.0f) {
        freeUpgradeRoutine_ = StartRoutine(ClearFreeUpgradeAfter(timeout));
    }
    Validate();
}

void UpgradeController::ClearFreeUpgrade()
{
    freeUpgrade = false;
    StopFreeUpgradeRoutine();
    Validate();
}

void UpgradeController::StopFreeUpgradeRoutine()
{
    if (freeUpgradeRoutine_) {
        StopRoutine(freeUpgradeRoutine_);
        freeUpgradeRoutine_ = {};
    }
}

eng::Routine UpgradeController::ClearFreeUpgradeAfter(float seconds)
{
    co_await eng::WaitSeconds(seconds);  // game time
    // The handle is emptied first because ClearFreeUpgrade() stops whatever routine it holds,
    // which here would be the one now running.
    freeUpgradeRoutine_ = {};
    ClearFreeUpgrade();
}

bool UpgradeController::TryOverrideCurvePrice(std::vector<eng::Curve> curves)
{
    // Too short a list is refused because GetPricesAtLevel expects a curve for every base price.
    // An empty one is accepted and removes the curves, which leaves Curve prices at their base
    // value.
    if (!curves.empty() && curves.size() < basePrices.prices.size()) {
        eng::log::Warn("[UpgradeController] '{}' was offered {} price curves for {} base prices; keeping its own",
                       GetGameObject().Name(), curves.size(), basePrices.prices.size());
        return false;
    }
    priceCurves = std::move(curves);
    return true;
}

UpgradeModifierController* UpgradeController::GetModifier(std::string_view modifierId) const
{
    for (const auto& ref : modifiers) {
        if (UpgradeModifierController* modifier = ref.Get(); modifier != nullptr && modifier->Id() == modifierId) {
            return modifier;
        }
    }
    return nullptr;
}

bool UpgradeController::TryGetModifier(std::string_view modifierId, UpgradeModifierController*& modifier) const
{
    // The caller's pointer is overwritten even on failure, with null.
    modifier = GetModifier(modifierId);
    return modifier != nullptr;
}

void UpgradeController::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    saveData.SetValue(prefix + kLevelKey, level);
}

void UpgradeController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    const std::string key = prefix + kLevelKey;
    // The present level is passed as the fallback value. A saved level above the cap is taken as
    // it is; Validate() then limits currentLevel, not level.
    const int saved = saveData.GetValue<int>(key, level);
    if (saved >= 0) {
        level = saved;
    } else {
        eng::log::Warn("[UpgradeController] Saved level {} of '{}' is not a level; keeping {}", saved, key, level);
    }
    Validate();
}

}  // namespace IdleFramework

/*
 * Answers questions about the scene's economy from lists of references set in scene data: balances
 * by position, look-ups by id or record, and the game speed. References may be empty, so look-ups
 * skip them and balances fall back to 0. Nothing is cached; amounts and speed are worked out from
 * the referenced controllers on each call. The scaling functions at the end apply that speed to
 * times and delays and also work without a manager.
 */
#include "game/framework/economy/IdleManager.h"

#include "engine/core/Log.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/LevelController.h"
#include "game/framework/economy/UpgradeController.h"
#include "game/framework/economy/UpgradeData.h"
#include "game/framework/economy/UpgradeModifierController.h"
#include "game/framework/save/SaveManager.h"

#include <algorithm>

namespace IdleFramework {

void IdleManager::OnCreate()
{
    EntitySaveSystem::SaveManager::AddListener(*this);
}

CurrencyController* IdleManager::CurrencyAt(std::size_t index) const
{
    // A position past the end and an empty reference both give nullptr, so callers need a single
    // check.
    return index < currencies.size() ? currencies[index].Get() : nullptr;
}

double IdleManager::AmountAt(std::size_t index) const
{
    const CurrencyController* currency = CurrencyAt(index);
    // Without a money currency the balance reads 0, so HasEnoughMoney(0) is true while
    // TryRemoveMoney(0) is still false.
    return currency != nullptr ? currency->Amount() : 0.0;
}

void IdleManager::AddAt(std::size_t index, double value)
{
    CurrencyController* currency = CurrencyAt(index);
    if (currency == nullptr) {
        eng::log::Warn("[IdleManager] No currency at position {}; {} not added", index, value);
        return;
    }
    // Goes through SetAmount instead of a field, so the controller handles its own change. A
    // negative value is passed on as it is; spending belongs in TryRemoveMoney, which can refuse.
    currency->SetAmount(currency->Amount() + value);
}

bool IdleManager::TryRemoveMoney(double value)
{
    CurrencyController* money = MainCurrency();
    return money != nullptr && money->TryRemoveAmount(value);
}

CurrencyController* IdleManager::GetCurrency(std::string_view currencyId) const
{
    for (const auto& ref : currencies) {
        if (CurrencyController* currency = ref.Get(); currency != nullptr && currency->Id() == currencyId) {
            return currency;
        }
    }
    return nullptr;
}

CurrencyController* IdleManager::GetCurrency(const CurrencyData& currencyData) const
{
    for (const auto& ref : currencies) {
        // Compares addresses, not ids. This works because the record store hands out one shared
        // object per id; a copy of a record would match nothing.
        if (CurrencyController* currency = ref.Get();
            currency != nullptr && currency->GetCurrencyData() == &currencyData) {
            return currency;
        }
    }
    return nullptr;
}

std::vector<CurrencyController*> IdleManager::GetCurrencies() const
{
    std::vector<CurrencyController*> result;
    for (const auto& ref : currencies) {
        if (CurrencyController* currency = ref.Get()) {
            result.push_back(currency);
        }
    }
    return result;
}

std::vector<UpgradeController*> IdleManager::GetUpgrades() const
{
    std::vector<UpgradeController*> result;
    for (const auto& ref : upgrades) {
        if (UpgradeController* upgrade = ref.Get()) {
            result.push_back(upgrade);
        }
    }
    return result;
}

bool IdleManager::TryGetUpgrade(std::string_view upgradeId, UpgradeController*& upgrade) const
{
    for (const auto& ref : upgrades) {
        UpgradeController* candidate = ref.Get();
        // Matches the id of the upgrade's record, not the entity id that GetCurrency(string)
        // compares. Upgrades without a record are passed over.
        if (candidate != nullptr && candidate->GetUpgradeData() != nullptr &&
            candidate->GetUpgradeData()->Id() == upgradeId) {
            upgrade = candidate;
            return true;
        }
    }
    // Cleared on failure, so the caller never keeps a pointer from an earlier search.
    upgrade = nullptr;
    return false;
}

float IdleManager::GetCurrentSpeedMultiplier() const
{
    float multiplier = baseSpeedMultiplier;
    for (const auto& ref : speedMultipliers) {
        if (const UpgradeModifierController* modifier = ref.Get()) {
            multiplier *= modifier->CurrentModifier();
        }
    }
    // The cap applies to the finished product, not to single factors: base 1 with modifiers 2, 3
    // and 4 gives 24, returned as 10 under the default maximum. There is no lower limit.
    return std::min(multiplier, maxAnimationSpeedMultiplier);
}

float IdleManager::CurrentSpeed() const
{
    // Fast-forward replaces the product instead of multiplying it, and the cap does not apply to
    // it.
    return fastForward ? fastForwardSpeedMultiplier : GetCurrentSpeedMultiplier();
}

void IdleManager::SaveState(EntitySaveSystem::SavedEntityData& /*saveData*/) {}

void IdleManager::LoadSavedState(EntitySaveSystem::SavedEntityData& /*saveData*/) {}

}  // namespace IdleFramework

namespace IdleFramework::Extensions {
namespace {

float CurrentSpeed()
{
    // With no manager the speed is 1, the neutral factor, so times and delays keep their length
    // apart from the multiplier.
    const IdleManager* manager = IdleManager::Instance();
    return manager != nullptr ? manager->CurrentSpeed() : 1.0f;
}

float ModifierValue(const UpgradeModifierController* modifier)
{
    return modifier != nullptr ? modifier->CurrentModifier() : 1.0f;
}

}  // namespace

float ScaledTime(float time, float multiplyer)
{
    // With time 2, multiplier 1.5 and speed 2 the result is 6.
    return time * multiplyer * CurrentSpeed();
}

float ScaledTime(float time, const UpgradeModifierController* multiplyer)
{
    return ScaledTime(time, ModifierValue(multiplyer));
}

float ScaledDelay(float delay, float multiplyer)
{
    // The inverse of ScaledTime: a delay of 6 at speed 2 and multiplier 1.5 becomes 2.
    return delay / CurrentSpeed() / multiplyer;
}

float ScaledDelay(float delay, const UpgradeModifierController* multiplyer)
{
    return ScaledDelay(delay, ModifierValue(multiplyer));
}

}  // namespace IdleFramework::Extensions

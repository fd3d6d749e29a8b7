/*
 * Guards one balance: SetAmount() is the way in for gameplay changes, and it clamps, stores and
 * marks the save dirty. Loading writes the field directly after its own check, then calls
 * Validate() to bring the record up to date.
 */
#include "game/framework/economy/CurrencyController.h"

#include "engine/core/Log.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"

#include <algorithm>
#include <cmath>

namespace IdleFramework {

void CurrencyController::OnCreate()
{
    // Replaced before registering with the save manager, so the placeholder is not what gets
    // saved.
    if (amount == -1.0) {
        amount = 0.0;
    }
    EntitySaveSystem::SaveManager::AddListener(*this);
}

void CurrencyController::SetAmount(double value)
{
    // std::max(0.0, value) would turn a NaN into 0 and wipe the balance, so it is caught first.
    if (std::isnan(value)) {
        eng::log::Warn("[CurrencyController] '{}' was given an amount that is not a number; keeping {}", id, amount);
        return;
    }
    // A balance below zero means nothing to the player, and it would be saved.
    SetProperty(amount, std::max(0.0, value));
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

bool CurrencyController::TryRemoveAmount(double value)
{
    // With a balance of 10, removing 4 leaves 6, removing 12 is refused, and removing -3 leaves
    // 13.
    if (!(amount - value >= 0.0)) {  // also refuses a value that is not a number
        return false;
    }
    SetAmount(std::max(0.0, amount - value));
    return true;
}

void CurrencyController::Validate()
{
    if (currencyData != nullptr) {
        currencyData->Validate(*this);
    }
    Invalidate();
}

std::string CurrencyController::Title() const
{
    return currencyData != nullptr ? currencyData->Title() : "";
}

std::string CurrencyController::Icon() const
{
    return currencyData != nullptr ? currencyData->Icon() : "";
}

void CurrencyController::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    saveData.SetValue(prefix + kAmountKey, amount);
}

void CurrencyController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    const std::string key = prefix + kAmountKey;
    // A missing key yields the current amount, so an authored starting balance survives a first
    // launch.
    const double saved = saveData.GetValue<double>(key, amount);
    if (std::isfinite(saved) && saved >= 0.0) {
        amount = saved;
    } else {
        eng::log::Warn("[CurrencyController] Saved value {} of '{}' is not a balance; keeping {}", saved, key, amount);
    }
    Validate();
}

}  // namespace IdleFramework

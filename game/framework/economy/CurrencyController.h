#pragma once

#include "game/framework/economy/EconomyRecords.h"
#include "game/framework/economy/IdleEntityController.h"
#include "game/framework/save/ISavedEntityListener.h"

#include <memory>
#include <string>

namespace IdleFramework {

class CurrencyData;

/// One currency's saved balance. Every change validates the currency (its record mirrors the amount) and marks the
/// save dirty. The balance never goes below zero.
class CurrencyController final : public IdleEntityController, public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kAmountKey = "_amount";  ///< after the prefix; a double

    template <class V>
    void Describe(V& v)
    {
        DescribeEntity(v);
        v("currencyData", currencyData);
        v("amount", amount);
    }

    std::string_view EntityType() const override { return "Currency"; }

    double Amount() const { return amount; }
    /// Validates when the value changed, and marks the save dirty in any case. A negative value leaves 0.
    void SetAmount(double value);
    /// A negative amount removes, down to 0.
    void AddAmount(double value) { SetAmount(amount + value); }
    /// False, changing nothing, when the balance does not cover `value`; a negative value adds.
    bool TryRemoveAmount(double value);

    void Validate() override;

    CurrencyData* GetCurrencyData() const { return currencyData.get(); }
    /// From the record; empty without one.
    std::string Title() const;
    std::string Icon() const;

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

    std::shared_ptr<CurrencyData> currencyData;
    double amount = -1.0;  ///< -1 stands for "not authored" and becomes 0 at creation

protected:
    void OnCreate() override;
};

}  // namespace IdleFramework

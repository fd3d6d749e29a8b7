#pragma once

#include "engine/core/Object.h"
#include "game/framework/economy/EconomyRecords.h"

#include <memory>

namespace IdleFramework {

class CurrencyController;
class CurrencyData;

/// An amount of one currency: the unit of every price, cost and reward. It has no sign convention of its own;
/// the caller adds it to or removes it from the currency.
class CurrencyAmount {
public:
    CurrencyAmount() = default;
    explicit CurrencyAmount(std::shared_ptr<CurrencyData> data, double amountValue = 0.0)
        : currencyData(std::move(data)), value(amountValue)
    {}

    template <class V>
    void Describe(V& v)
    {
        v("currencyData", currencyData);
        v("value", value);
    }

    /// The currency's controller, looked up through the idle manager on first use and again once the cached one is
    /// gone; nullptr when there is none.
    CurrencyController* Currency() const;
    const std::shared_ptr<CurrencyData>& GetCurrencyData() const { return currencyData; }
    void SetCurrencyData(std::shared_ptr<CurrencyData> data);
    double Value() const { return value; }
    void SetValue(double amountValue) { value = amountValue; }

    /// A new amount of the same currency and value; the cached controller is not copied.
    CurrencyAmount Clone() const { return CurrencyAmount(currencyData, value); }
    CurrencyAmount Clone(double amountValue) const { return CurrencyAmount(currencyData, amountValue); }
    /// Takes the currency and value of `other`.
    void Clone(const CurrencyAmount& other);

    /// Adds the value to the currency's balance.
    void AddToCurrency() const;
    bool CanRemoveFromCurrency() const;
    bool TryRemoveFromCurrency() const;

    std::shared_ptr<CurrencyData> currencyData;
    double value = 0.0;

private:
    /// The controller for the currency, or nullptr with a warning.
    CurrencyController* RequireCurrency(const char* operation) const;

    mutable eng::Ref<CurrencyController> currency_;
};

}  // namespace IdleFramework

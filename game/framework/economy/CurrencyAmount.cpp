/*
 * Pairs a value with a currency record and applies it to that currency's live balance. The
 * operations resolve the controller through RequireCurrency(), which warns on failure, while
 * Currency() itself fails silently and caches what it finds.
 */
#include "game/framework/economy/CurrencyAmount.h"

#include "engine/core/Log.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/IdleManager.h"

namespace IdleFramework {

CurrencyController* CurrencyAmount::Currency() const
{
    if (CurrencyController* cached = currency_.Get()) {
        return cached;
    }
    IdleManager* manager = IdleManager::Instance();
    if (manager == nullptr || currencyData == nullptr) {
        return nullptr;
    }
    // A failed lookup leaves the cache empty, so the next call tries again.
    currency_ = manager->GetCurrency(*currencyData);
    return currency_.Get();
}

void CurrencyAmount::SetCurrencyData(std::shared_ptr<CurrencyData> data)
{
    // The cached controller belongs to the old record; keeping it would charge the wrong currency.
    if (data != currencyData) {
        currency_.Reset();
    }
    currencyData = std::move(data);
}

void CurrencyAmount::Clone(const CurrencyAmount& other)
{
    SetCurrencyData(other.currencyData);
    value = other.value;
}

CurrencyController* CurrencyAmount::RequireCurrency(const char* operation) const
{
    CurrencyController* currency = Currency();
    if (currency == nullptr) {
        eng::log::Warn("[CurrencyAmount] {}: no currency controller for '{}'; nothing done", operation,
                       currencyData != nullptr ? currencyData->Id() : std::string("(none)"));
    }
    return currency;
}

void CurrencyAmount::AddToCurrency() const
{
    if (CurrencyController* currency = RequireCurrency("AddToCurrency")) {
        // A negative value subtracts, and SetAmount() stops at 0: balance 5 with value -8 leaves
        // 0.
        currency->SetAmount(currency->Amount() + value);
    }
}

bool CurrencyAmount::CanRemoveFromCurrency() const
{
    CurrencyController* currency = RequireCurrency("CanRemoveFromCurrency");
    // A missing controller counts as not affordable, even for a value of 0.
    return currency != nullptr && currency->Amount() >= value;
}

bool CurrencyAmount::TryRemoveFromCurrency() const
{
    CurrencyController* currency = RequireCurrency("TryRemoveFromCurrency");
    return currency != nullptr && currency->TryRemoveAmount(value);
}

}  // namespace IdleFramework

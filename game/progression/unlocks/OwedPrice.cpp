/*
 * Does the arithmetic for prices paid in parts, on lists the caller owns, and keeps no state of
 * its own. Price, owed amounts and deltas are matched by position, so a caller must keep their
 * order the same.
 */
#include "game/progression/unlocks/OwedPrice.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/CurrencyData.h"

#include <algorithm>
#include <cmath>

std::string OwedPrice::CurrencyIdOf(const IdleFramework::CurrencyAmount& entry)
{
    return entry.GetCurrencyData() != nullptr ? entry.GetCurrencyData()->Id() : std::string();
}

bool OwedPrice::IsCurrency(const IdleFramework::CurrencyAmount& entry, const IdleFramework::CurrencyData& currency)
{
    const IdleFramework::CurrencyData* data = entry.GetCurrencyData().get();
    return data != nullptr && (data == &currency || data->Id() == currency.Id());
}

double OwedPrice::Total(const Entries& entries)
{
    double total = 0.0;
    for (const IdleFramework::CurrencyAmount& entry : entries) {
        total += entry.Value();
    }
    return total;
}

bool OwedPrice::CanPayAny(const Entries& owed)
{
    // A cleared price counts as payable, so the test does not bar a payment call that only has to
    // complete it.
    if (Total(owed) <= 0.0) {
        return true;
    }
    return std::any_of(owed.begin(), owed.end(), [](const IdleFramework::CurrencyAmount& entry) {
        const IdleFramework::CurrencyController* currency = entry.Currency();
        return entry.Value() > 0.0 && currency != nullptr && currency->Amount() > 0.0;
    });
}

bool OwedPrice::HasPaidAnything(const Entries& price, const Entries& owed)
{
    return Total(price) > Total(owed);
}

// Nothing is capped here: the index must be valid and the caller must already have limited the
// payment. With 100 owed, a payment of 30 leaves 70 and raises the delta by 30.
CurrencyAmountEventArgs OwedPrice::PayEntry(Entries& owed, std::vector<double>& deltas, std::size_t index,
                                            double payment)
{
    IdleFramework::CurrencyAmount& entry = owed[index];
    entry.SetValue(entry.Value() - payment);
    if (index < deltas.size()) {
        deltas[index] += payment;
    }
    return CurrencyAmountEventArgs(entry.Clone(payment), CurrencyAmountEventArgs::EventType::Spend);
}

double OwedPrice::ClampedRemaining(std::string_view writer, const eng::GameObject& owner, const std::string& key,
                                   double saved, double price, double current)
{
    // A save may have been written against another price (the other price list or curve): what is owed stays within
    // this one.
    if (!std::isfinite(saved)) {
        // This test has to come first, because comparisons with NaN are false and the clamp would
        // let it through.
        eng::log::Warn("[{}] {}: saved '{}' is not a number; keeping {}", writer, owner.Name(), key, current);
        return current;
    }
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // For a price of 500, a saved 900 becomes 500 and a saved -5 becomes 0.
    const double clamped = std::clamp(saved, 0.0, std::max(0.0, price));
    if (clamped != saved) {
        eng::log::Warn("[{}] {}: saved '{}' = {} lies outside 0 to {}; using {}", writer, owner.Name(), key, saved,
                       price, clamped);
    }
    return clamped;
}

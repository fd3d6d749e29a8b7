#pragma once

#include "game/framework/economy/CurrencyAmount.h"
#include "game/progression/unlocks/CurrencyAmountEventArgs.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace IdleFramework {
class CurrencyData;
}

namespace eng {
class GameObject;
}

/// What the prices paid as you go share (an unlockable's, an upgradable's level, a ride's rebuild): a price as a list
/// of entries, one per currency, what is still owed of it entry by entry, and what the visit has paid of each.
class OwedPrice {
public:
    using Entries = std::vector<IdleFramework::CurrencyAmount>;

    /// The id of the entry's currency; "" without currency data.
    static std::string CurrencyIdOf(const IdleFramework::CurrencyAmount& entry);
    /// The entry is priced in `currency`: the same record, or one of the same id.
    static bool IsCurrency(const IdleFramework::CurrencyAmount& entry, const IdleFramework::CurrencyData& currency);
    /// The sum of the entries' values.
    static double Total(const Entries& entries);
    /// True when nothing is owed, or when some owed entry's currency has a balance above 0 to pay from.
    static bool CanPayAny(const Entries& owed);
    /// Some of `price` has been paid: it comes to more than what is `owed`.
    static bool HasPaidAnything(const Entries& price, const Entries& owed);
    /// Takes `payment` off the owed entry `index` and adds it to the visit's delta of that entry when it has one;
    /// the spend event's argument, a copy of the entry carrying the payment.
    static CurrencyAmountEventArgs PayEntry(Entries& owed, std::vector<double>& deltas, std::size_t index,
                                            double payment);
    /// A remaining amount read from the save under `key`, held to 0 .. `price`; one that is not a number keeps
    /// `current`. Either correction is warned about as `writer` for `owner`.
    static double ClampedRemaining(std::string_view writer, const eng::GameObject& owner, const std::string& key,
                                   double saved, double price, double current);
};

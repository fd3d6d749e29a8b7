#pragma once

#include "game/framework/economy/CurrencyAmount.h"

#include <utility>

/// The argument of every currency movement event: which currency moved, by how much, and which way. Everything the
/// game raises is a Spend.
class CurrencyAmountEventArgs {
public:
    enum class EventType { Spend = 0, Gain = 1 };

    CurrencyAmountEventArgs(IdleFramework::CurrencyAmount movedAmount, EventType movementType)
        : amount(std::move(movedAmount)), type(movementType)
    {}

    IdleFramework::CurrencyAmount amount;  ///< a fresh copy of the cost entry carrying the amount that moved
    EventType type;
};

#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Promise.h"
#include "game/framework/economy/CurrencyAmount.h"

#include <functional>

/// Turns amounts into things of type T that arrive later.
template <class T>
class IGenerator {
public:
    virtual ~IGenerator() = default;
    /// Resolves with the T once it has arrived.
    virtual eng::Promise<eng::Ref<T>> Generate(IdleFramework::CurrencyAmount amount) = 0;
    /// Splits `total` into pieces and consumes it (its value reads 0 afterwards); `thenEach` is called with each
    /// piece as it arrives.
    virtual void Generate(IdleFramework::CurrencyAmount& total, std::function<void(T&)> thenEach) = 0;
};

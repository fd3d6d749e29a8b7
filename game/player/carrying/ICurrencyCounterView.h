#pragma once

namespace eng {
class Component;
}
namespace IdleFramework {
class CurrencyData;
}

/// What flights need of a currency's counter on screen: which currency it shows, and the component itself (its
/// object is where coins land; it counts only while active and enabled). The currency views implement it.
class ICurrencyCounterView {
public:
    virtual ~ICurrencyCounterView() = default;
    virtual const IdleFramework::CurrencyData* CounterCurrency() const = 0;
    virtual eng::Component& CounterComponent() = 0;
};

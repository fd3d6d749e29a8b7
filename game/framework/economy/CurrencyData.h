#pragma once

#include "engine/core/Object.h"
#include "game/framework/economy/BaseData.h"

namespace IdleFramework {

class CurrencyController;

/// The record of one currency (data/records/currencies.json): its title and icon, and the mirror of its amount
/// that the interface listens to.
class CurrencyData final : public BaseData<CurrencyController> {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeRecord(v);
    }

    /// Takes the controller's amount, then announces it once when it changed.
    void Validate(CurrencyController& controller) override;
    using BaseData::Validate;

    /// The mirrored amount.
    double Amount() const { return amount; }
    /// The controller of this currency: the cached one, else the idle manager's, cached; nullptr when none.
    CurrencyController* Currency();

    double amount = 0.0;

private:
    eng::Ref<CurrencyController> controller_;
};

}  // namespace IdleFramework

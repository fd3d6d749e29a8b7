#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/economy/EconomyEnums.h"
#include "game/framework/economy/IdleEntityController.h"

#include <utility>
#include <vector>

namespace IdleFramework {

class CurrencyController;
class ModifierController;

/// Prices something from a base price, or from a base product's price, through a chain of modifiers applied in
/// list order. It follows its base product and its modifiers.
class ProductController final : public IdleEntityController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeEntity(v);
        v("currency", currency);
        v("baseProduct", baseProduct);
        v("baseProductPriceMethod", baseProductPriceMethod);
        v("baseProductIncreaseMethod", baseProductIncreaseMethod);
        v("baseProductIncrease", baseProductIncrease);
        v("basePrice", basePrice);
        v("priceModifiers", priceModifiers);
        v("xp", xp);
    }

    std::string_view EntityType() const override { return "Product"; }
    void Validate() override;

    /// The own currency, else money; nullptr when neither exists.
    CurrencyController* Currency() const;
    float BasePrice() const { return basePrice; }
    float CurrentBasePrice() const { return currentBasePrice; }
    float CurrentPrice() const { return currentPrice; }
    float CurrentXp() const { return xp; }

    /// Appends the modifier and follows it.
    void AddPriceModifier(ModifierController& modifier);
    /// Removes the modifier and stops following it.
    void RemovePriceModifier(ModifierController& modifier);
    void ClearPriceModifiers();

    eng::Ref<CurrencyController> currency;
    eng::Ref<ProductController> baseProduct;
    BaseProductMethod baseProductPriceMethod = BaseProductMethod::BasePrice;
    IncreaseMethod baseProductIncreaseMethod = IncreaseMethod::Value;
    float baseProductIncrease = 0.0f;
    float basePrice = 0.0f;
    std::vector<eng::Ref<ModifierController>> priceModifiers;
    float xp = 0.0f;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Follow(ModifierController& modifier);

    float currentPrice = 0.0f;
    float currentBasePrice = 0.0f;
    eng::ScopedConnection baseInvalidated_;
    std::vector<std::pair<eng::Ref<ModifierController>, eng::ScopedConnection>> followed_;
};

}  // namespace IdleFramework

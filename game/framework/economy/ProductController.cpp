/*
 * Derives a product's price and keeps it current. Validate starts from the own or the base
 * product's price, stores that as currentBasePrice, runs it through the modifiers and signals,
 * which in turn makes products based on this one recompute. Each followed modifier has a
 * connection in followed_, kept beside priceModifiers.
 */
#include "game/framework/economy/ProductController.h"

#include "game/framework/economy/CurrencyController.h"
#include "game/framework/economy/IdleManager.h"
#include "game/framework/economy/ModifierController.h"

#include <algorithm>

namespace IdleFramework {

void ProductController::OnCreate()
{
    if (ProductController* base = baseProduct.Get()) {
        baseInvalidated_ = base->OnInvalidate().Connect([this](IdleEntityController&) { Validate(); });
    }
    for (const auto& ref : priceModifiers) {
        if (ModifierController* modifier = ref.Get()) {
            Follow(*modifier);
        }
    }
}

void ProductController::OnDestroy()
{
    baseInvalidated_.Reset();
    followed_.clear();
}

void ProductController::Follow(ModifierController& modifier)
{
    followed_.emplace_back(eng::Ref<ModifierController>(modifier),
                           modifier.OnInvalidate().Connect([this](IdleEntityController&) { Validate(); }));
}

void ProductController::Validate()
{
    float price = basePrice;
    if (const ProductController* base = baseProduct.Get()) {
        price = baseProductPriceMethod == BaseProductMethod::CurrentPrice ? base->currentPrice : base->basePrice;
        switch (baseProductIncreaseMethod) {
            case IncreaseMethod::Percent:
                // Percent is a plain factor here: a base of 100 with an increase of 1.5 gives 150,
                // not 250.
                price *= baseProductIncrease;
                break;
            case IncreaseMethod::Value:
                price += baseProductIncrease;
                break;
            case IncreaseMethod::Curve:
                break;
        }
    }
    currentBasePrice = price;
    // Order matters: from 150, adding 10 and then doubling gives 320, while doubling first gives
    // 310.
    for (const auto& ref : priceModifiers) {
        if (const ModifierController* modifier = ref.Get()) {
            price = modifier->Apply(price);
        }
    }
    currentPrice = price;
    Invalidate();
}

CurrencyController* ProductController::Currency() const
{
    if (CurrencyController* own = currency.Get()) {
        return own;
    }
    IdleManager* manager = IdleManager::Instance();
    return manager != nullptr ? manager->MainCurrency() : nullptr;
}

void ProductController::AddPriceModifier(ModifierController& modifier)
{
    priceModifiers.emplace_back(modifier);
    Follow(modifier);
}

void ProductController::RemovePriceModifier(ModifierController& modifier)
{
    const eng::Ref<ModifierController> target(modifier);
    if (auto it = std::find(priceModifiers.begin(), priceModifiers.end(), target); it != priceModifiers.end()) {
        priceModifiers.erase(it);
    }
    // followed_ is searched by modifier, not by index, because OnCreate skips unset references and
    // the two lists can differ in length. One entry leaves each list, so a modifier added twice
    // stays applied and followed once.
    const auto follows = [&](const auto& entry) { return entry.first == target; };
    if (auto it = std::find_if(followed_.begin(), followed_.end(), follows); it != followed_.end()) {
        followed_.erase(it);
    }
}

void ProductController::ClearPriceModifiers()
{
    followed_.clear();
    priceModifiers.clear();
}

}  // namespace IdleFramework

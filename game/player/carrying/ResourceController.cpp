/*
 * Both crediting calls pass through Credit, whose flag decides whether the amount may still be
 * paid out; AddToCurrency alone turns a first success into the callback.
 */
#include "game/player/carrying/ResourceController.h"

void ResourceController::SetAmount(const IdleFramework::CurrencyAmount& value)
{
    amount.Clone(value);
    credited_ = false;
}

bool ResourceController::Credit()
{
    if (credited_) {
        return false;
    }
    // Set before the balance changes, so a nested call on this block during that change finds it
    // credited.
    credited_ = true;
    if (amount.GetCurrencyData() != nullptr) {  // a block without a currency only counts as an item
        amount.AddToCurrency();
    }
    return true;
}

void ResourceController::AddToCurrency()
{
    if (!Credit()) {
        return;
    }
    if (OnResourceAddedToCurrency) {
        OnResourceAddedToCurrency();
    }
}

void ResourceController::AddAmountToCurrency()
{
    Credit();
}

eng::Transform& ResourceController::ContentTransform() const
{
    if (eng::GameObject* model = content.Get()) {
        return model->GetTransform();
    }
    return GetTransform();
}

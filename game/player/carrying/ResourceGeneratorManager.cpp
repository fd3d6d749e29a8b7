/*
 * Finds resource kinds by id and screen counters by currency. CollectViews rebuilds the counters
 * as interface pointers paired with references to their components, and the lookups test that
 * reference before using the pointer. A failed lookup returns false and leaves the caller's output
 * argument as it was.
 */
#include "game/player/carrying/ResourceGeneratorManager.h"

#include "engine/scene/Engine.h"
#include "game/player/carrying/ICurrencyCounterView.h"
#include "game/player/carrying/IExperienceCounterView.h"

bool ResourceGeneratorManager::TryGetResource(std::string_view id, std::shared_ptr<ResourceType>& type) const
{
    for (const auto& candidate : resources) {
        if (candidate != nullptr && candidate->id == id) {
            type = candidate;
            return true;
        }
    }
    return false;
}

bool ResourceGeneratorManager::TryGetCurrency(const IdleFramework::CurrencyData* currencyData,
                                              ICurrencyCounterView*& view) const
{
    if (currencyData == nullptr) {
        return false;
    }
    for (const Counter& counter : currencies_) {
        eng::Component* component = counter.component.Get();
        // An inactive counter is passed over, so a later active one of the same currency can still
        // be found.
        if (component != nullptr && component->IsActiveAndEnabled() &&
            counter.view->CounterCurrency() == currencyData) {
            view = counter.view;
            return true;
        }
    }
    return false;
}

bool ResourceGeneratorManager::TryGetEXP(IExperienceCounterView*& view) const
{
    // Existence is enough here: an inactive experience counter is returned too, unlike a currency
    // counter.
    if (expComponent_.Get() == nullptr) {
        return false;
    }
    view = expView_;
    return true;
}

void ResourceGeneratorManager::CollectViews()
{
    currencies_.clear();
    for (ICurrencyCounterView* view : GetEngine().FindObjectsOfType<ICurrencyCounterView>(true)) {
        currencies_.push_back({eng::Ref<eng::Component>(&view->CounterComponent()), view});
    }
    // Cleared before the search, so finding none leaves no pointer from an earlier collection.
    expComponent_.Reset();
    expView_ = nullptr;
    if (IExperienceCounterView* view = GetEngine().FindObjectOfType<IExperienceCounterView>(true)) {
        expComponent_ = &view->CounterComponent();
        expView_ = view;
    }
}

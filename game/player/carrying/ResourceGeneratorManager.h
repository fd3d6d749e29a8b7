#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/framework/util/SceneSingleton.h"
#include "game/player/carrying/ResourceType.h"

#include <memory>
#include <string_view>
#include <vector>

class ICurrencyCounterView;
class IExperienceCounterView;

/// The scene's list of resource kinds, and the counters on screen that flights aim at (every currency counter and
/// the first experience counter, inactive ones included, collected when the manager is created).
class ResourceGeneratorManager final : public SceneSingleton<ResourceGeneratorManager> {
public:
    template <class V>
    void Describe(V& v)
    {
        v("resources", resources);
    }

    /// The first kind of `resources` with that id.
    bool TryGetResource(std::string_view id, std::shared_ptr<ResourceType>& type) const;
    /// The first collected counter of that currency that is active and enabled.
    bool TryGetCurrency(const IdleFramework::CurrencyData* currencyData, ICurrencyCounterView*& view) const;
    bool TryGetCurrency(const IdleFramework::CurrencyAmount& amount, ICurrencyCounterView*& view) const
    {
        return TryGetCurrency(amount.GetCurrencyData().get(), view);
    }
    bool TryGetEXP(IExperienceCounterView*& view) const;

    /// Collects the counters again (the scene's interface was built after the manager).
    void CollectViews();

    std::vector<std::shared_ptr<ResourceType>> resources;

protected:
    void OnCreate() override { CollectViews(); }

private:
    struct Counter {
        eng::Ref<eng::Component> component;
        ICurrencyCounterView* view = nullptr;  ///< valid while `component` is
    };
    std::vector<Counter> currencies_;
    eng::Ref<eng::Component> expComponent_;
    IExperienceCounterView* expView_ = nullptr;
};

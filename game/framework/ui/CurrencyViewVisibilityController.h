#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

class CurrencyView;

/// Hides a currency counter until enough zones are open: the counter's content shows exactly while at least
/// `zonesUnlocked` zones are unlocked, checked when a zone unlocks and when the stage starts.
class CurrencyViewVisibilityController final : public eng::Component {
public:
    int zonesUnlocked = 0;
    eng::Ref<CurrencyView> currencyView;

    template <class V>
    void Describe(V& v)
    {
        v("zonesUnlocked", zonesUnlocked);
        v("currencyView", currencyView);
    }

    void CheckVisibility();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::ScopedConnection zoneUnlocked_;
    eng::ScopedConnection stageStarted_;
};

#pragma once

#include "engine/audio/AudioClips.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "game/progression/unlocks/CurrencyAmountEventArgs.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <memory>

namespace eng {
class AudioClip;
}

/// Makes every payment into the unlockable above it fly from the player into this object as resource blocks, and
/// asks for a light haptic per payment. A payment of 0 flies nothing but still buzzes.
class UnlockableSpendController : public eng::Component {
public:
    std::shared_ptr<const eng::AudioClip> audioClip;  ///< authored with the area; nothing plays it

    template <class V>
    void Describe(V& v)
    {
        v("audioClip", audioClip);
    }

    UnlockableController* Controller() const { return controller_.Get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Controller_OnSpend(const CurrencyAmountEventArgs& e);

    eng::Ref<UnlockableController> controller_;
    eng::ScopedConnection spend_;
};

#pragma once

#include "engine/audio/AudioClips.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/player/interaction/InteractionEvent.h"
#include "game/player/interaction/TimerInteractionController.h"
#include "game/progression/unlocks/CurrencyAmountEventArgs.h"

#include <memory>
#include <vector>

namespace IdleFramework {
class CurrencyData;
}

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace eng

/// The base of every timed pay area (unlock, upgrade, ride rebuild): a timer area that plays the coin loop while the
/// player stands in it and may pay, tells listeners its state every interacting frame, and flies each payment from
/// the player into the area as resource blocks.
class SpendController : public TimerInteractionController {
public:
    /// The factor applied to steps toward large prices. 1 unless the scene says otherwise: a factor of 0 would make
    /// every multiplied step 0, and such an area would never finish its price.
    float multiplier = 1.0f;
    std::shared_ptr<const eng::AudioClip> _clip;  ///< authored with the area; the coin loop is the sound manager's

    template <class V>
    void Describe(V& v)
    {
        DescribeSpend(v);
    }

    /// The coin loop playing for this area now, or null. The area owns it and destroys its object when it stops.
    eng::AudioSource* AudioSource() const { return audioSource_.Get(); }

    /// Raised with the state in every interacting frame, and once with None when the interaction has ended.
    eng::Sink<void(InteractionController&, InteractionState)> InteractionEvent() { return interactionEvent_; }

    /// The actor has stopped.
    bool CanTimeInteract() override;
    /// One step for a whole price list (the rebuild table): sized by the least remaining cost above 0 among the
    /// entries of `currentCosts` at the positions of `currentPrices`.
    virtual float GetCurrentStepAmount(const std::vector<IdleFramework::CurrencyAmount>& currentPrices,
                                       const std::vector<IdleFramework::CurrencyAmount>& currentCosts);

    /// Flies the payment of `e` from the player into this area (every amount, 0 included), then asks for a light
    /// haptic.
    void OnSpend(const CurrencyAmountEventArgs& e);

    /// The flight of one payment from the player into `area`: the player's spend generator of the currency's
    /// resource kind flies it as blocks into the area's resource stack (a sink stack is added when the area has
    /// none), and each block is removed and destroyed as it lands. Nothing flies without a player, a spend
    /// generator or a resource kind for the currency. The amount is copied, since generating consumes it.
    static void FlyFromPlayer(eng::GameObject& area, const IdleFramework::CurrencyAmount& amount);

    void OnInteraction() override;
    void OnInteractionEnd() override;

protected:
    template <class V>
    void DescribeSpend(V& v)
    {
        DescribeTimer(v);
        v("multiplier", multiplier);
        v("_clip", _clip);
    }

    InteractionController& NewInstance() override { return AddInstance<SpendController>(); }
    /// The base instance with this area's factor too.
    InteractionController& GetInstance() override;
    using TimerInteractionController::GetInstance;

    void StopCoinLoop();
    /// A table's base step for remaining cost `v` of price `p`, times `multiplier` once for a price above 10,000,
    /// once more for 100 < v < 1000 of a price above 1,000, and once more for 10 < v < 100 of a price above 100.
    float ApplyMultipliers(float step, double v, double p) const;
    /// The unlock timer table's step for `currency`, from the last entry of `prices` in that currency (its remaining
    /// cost v, the same entry of `owed`, and its price p): 10 up to v = 10, 20 up to 100, 100 up to 500, 200 up to
    /// 1000, 1000 above, then ApplyMultipliers. Without an entry of that currency, v is the largest double and p the
    /// first price.
    float UnlockTableStep(const std::vector<IdleFramework::CurrencyAmount>& prices,
                          const std::vector<IdleFramework::CurrencyAmount>& owed,
                          const IdleFramework::CurrencyData& currency) const;
    /// One time-out's payment: an UnlockTableStep per entry of `owed` for its currency, 0 for an entry without one.
    std::vector<float> UnlockTableSteps(const std::vector<IdleFramework::CurrencyAmount>& prices,
                                        const std::vector<IdleFramework::CurrencyAmount>& owed) const;

private:
    eng::Ref<eng::AudioSource> audioSource_;
    ::InteractionEvent interactionEvent_;
};

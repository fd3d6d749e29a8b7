#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/framework/util/Singleton.h"
#include "game/park/rides/AttractionData.h"

#include <vector>

class AttractionController;

/// The VIP offer's settings: the rides a VIP visitor may be sent to and the tips it drops on its way, and the
/// departure of the visitor at the end of its exit path.
class VIPCustomerManager final : public Singleton<VIPCustomerManager> {
public:
    std::vector<AttractionData> vipAttractions;   ///< by record id
    float pilesSpawnNumber = 0.0f;                ///< tip piles per drop; a fraction counts as one more
    float pilesSpawnFrequency = 0.0f;             ///< seconds of game time between two drops
    IdleFramework::CurrencyAmount vipTipsAmount;  ///< one tip pile

    template <class V>
    void Describe(V& v)
    {
        v("vipAttractions", vipAttractions);
        v("pilesSpawnNumber", pilesSpawnNumber);
        v("pilesSpawnFrequency", pilesSpawnFrequency);
        v("vipTipsAmount", vipTipsAmount);
    }

    float PilesSpawnNumber() const { return pilesSpawnNumber; }
    float PilesSpawnFrequency() const { return pilesSpawnFrequency; }
    const IdleFramework::CurrencyAmount& VIPTipsAmount() const { return vipTipsAmount; }

    /// One of the VIP rides of the played stage, chosen uniformly; nullptr when none is configured (with a warning)
    /// or the chosen one is not in the stage.
    AttractionController* GetRandomVIPAttraction();

    /// The visitor has left the park and should be withdrawn.
    eng::Sink<void()> OnDespawn() { return onDespawn_; }
    void RaiseDespawn() { onDespawn_.Emit(); }

private:
    eng::Signal<void()> onDespawn_;
};

#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/GameObject.h"
#include "game/player/interaction/InteractionController.h"

/// Base of the boosters placed in the park world: an area that shows an offer object and, once the player has
/// watched the offer's video, hands out the reward and announces it.
class BoosterRVController : public InteractionController {
public:
    eng::Ref<eng::GameObject> content;  ///< the visible offer object
    bool wasIgnored = true;             ///< the last offer ended without a reward

    template <class V>
    void Describe(V& v)
    {
        DescribeBooster(v);
    }

    /// Raised after the reward has been handed out.
    eng::Sink<void()> OnRewardsGiven() { return onRewardsGiven_; }

    /// Hides the offer object and announces the reward.
    virtual void GiveRewards();

protected:
    template <class V>
    void DescribeBooster(V& v)
    {
        DescribeInteraction(v);
        v("content", content);
    }

    void RaiseRewardsGiven() { onRewardsGiven_.Emit(); }

private:
    eng::Signal<void()> onRewardsGiven_;
};

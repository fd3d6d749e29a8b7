#pragma once

#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "game/player/carrying/CollectEventArgs.h"

#include <array>

namespace eng {
class Collider;
}
class CollectibleController;

/// The pick-up sensor on the player: every physics step it scans a sphere around itself and announces each pick-up
/// it touches that can be collected (again every step until it is collected). A collector decides; Collect then
/// takes the pick-up and the sensor announces that too.
class CollectibleTriggerController : public eng::Component {
public:
    using CollectSignature = void(CollectibleTriggerController& sender, const CollectEventArgs& args);
    static constexpr int kMaxResults = 10;  ///< further hits in one step are not seen

    template <class V>
    void Describe(V& v)
    {
        v("radius", radius);
        v("layerMask", layerMask);
    }

    eng::Sink<CollectSignature> OnCollectIntent() { return onCollectIntent_; }
    eng::Sink<CollectSignature> OnCollect() { return onCollect_; }

    /// Announces the pick-up when it exists, is not collected and is collectable.
    void CollectibleIntention(CollectibleController* collectible);
    /// Takes a pick-up that is not collected yet: its own collect event is re-raised as the sensor's.
    virtual void Collect(CollectibleController& collectible);

    float radius = 1.5f;  ///< metres
    unsigned layerMask = eng::kAllLayers;
    eng::Ref<CollectibleController> collectible;  ///< the pick-up examined last
    std::array<eng::Collider*, kMaxResults> results{};
    int numResults = 0;

protected:
    void OnFixedUpdate() override;

private:
    eng::Signal<CollectSignature> onCollectIntent_;
    eng::Signal<CollectSignature> onCollect_;
};

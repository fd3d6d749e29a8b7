#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "game/player/carrying/CollectEventArgs.h"
#include "game/player/carrying/ResourceController.h"

#include <vector>

/// A block lying loose in the park, waiting to be picked up. It ignores collectors for `collectDelay` seconds of
/// game time after it starts, and an auto-collectable one hands itself to the player's sensor after
/// `autoCollectDelay` seconds.
class CollectibleController : public eng::Component {
public:
    using CollectSignature = void(CollectibleController& sender, const CollectEventArgs& args);

    template <class V>
    void Describe(V& v)
    {
        v("resource", resource);
        v("collectDelay", collectDelay);
        v("autoCollectDelay", autoCollectDelay);
        v("collectable", collectable);
        v("autoCollectable", autoCollectable);
    }

    eng::Sink<CollectSignature> OnCollect() { return onCollect_; }

    /// Marks it collected and announces it, once; `target` is not used.
    virtual void Collect(eng::Transform* target);
    /// Hands itself to the player's sensor as if the sensor had touched it.
    virtual void AutoCollect();

    bool Collected() const { return collected; }
    void SetCollected(bool value) { collected = value; }
    bool IsCollectable() const { return collectable && !collected; }

    /// The enabled pick-ups, in the order they were enabled (a copy).
    static std::vector<CollectibleController*> GetAllCollectibles();
    /// Collect on every registered pick-up, then empties the registry.
    static void CollectAll(eng::Transform* target);

    eng::Ref<ResourceController> resource;
    float collectDelay = 1.0f;      ///< seconds of game time
    float autoCollectDelay = 2.0f;  ///< seconds of game time
    bool collectable = true;
    bool autoCollectable = false;
    bool collected = false;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine WaitCollectDelay();

    eng::Signal<CollectSignature> onCollect_;
    /// Weak handles: pick-ups of an engine that is gone read as empty and are dropped.
    static inline std::vector<eng::Ref<CollectibleController>> collectibles_;
};

#pragma once

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Promise.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/player/carrying/ResourceType.h"

#include <functional>
#include <memory>
#include <string>

class CollectibleController;
class ResourceController;
class ResourceStackController;

/// One queued flight: a copy of its amount and a snapshot of the generator's builder settings when it was queued.
struct ResourceGeneratorAnimationData {
    using Factory = std::function<ResourceController*()>;

    /// Resolves with the flight's visual when its animation has ended.
    eng::Promise<eng::Ref<ResourceController>> promise;
    Factory factory;
    std::shared_ptr<ResourceType> resourceType;
    eng::Ref<eng::GameObject> parent;  ///< where new visuals are made
    eng::Ref<ResourceStackController> from;
    eng::Ref<ResourceStackController> to;
    IdleFramework::CurrencyAmount amount;
    eng::Ref<ResourceController> resource;  ///< the visual, once known
    eng::Ref<CollectibleController> collectible;
    std::string audioClip;
};

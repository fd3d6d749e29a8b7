/*
 * Flies a block's visual from where it was detached to the next position of the target stack and
 * answers with a promise. The landing callback is made before the target is looked up, so a flight
 * without a target ends through the same callback as a finished one.
 */
#include "game/player/carrying/SpendGeneratorAnimation.h"

#include "engine/scene/Engine.h"
#include "game/player/carrying/ResourceAnimationExtensions.h"
#include "game/player/carrying/ResourceGenerator.h"

eng::Promise<> SpendGeneratorAnimation::Animate(ResourceGenerator& generator,
                                                const std::shared_ptr<ResourceGeneratorAnimationData>& data)
{
    eng::Promise<> done;
    ResourceController* visual = GetResource(*data);
    // With nothing to fly the promise is resolved at once, so a caller waiting on it is not held
    // up.
    if (visual == nullptr) {
        done.Resolve();
        return done;
    }
    const Detached detached = Detach(generator, *data, *visual, SourceFallback::TemporaryObject);
    visual->GetGameObject().SetActive(true);
    auto land = Landing(visual, detached.temporary, Credit::None, done);
    ResourceStackController* target = data->to.Get();
    if (target == nullptr) {
        land();
        return done;
    }
    eng::Sequence flight = ResourceAnimationExtensions::AnimateCollectCurrency(
        visual->GetTransform(), detached.source->GetTransform(), &target->GetNextPositionTransform(), duration, 1.0f,
        0.0f, true, false);
    FinishFlight(flight, ease, land, detached.temporary);
    return done;
}

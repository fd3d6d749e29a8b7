/*
 * Flies a generated block into the target stack, or to the currency counter when no target is
 * given, and passes the credit and the promise to the landing step. A missing visual resolves at
 * once, an unseen source goes to LandUnseen, and a flight with no destination lands on the spot.
 */
#include "game/player/carrying/CurrencyCollectAnimation.h"

#include "engine/scene/Engine.h"
#include "game/player/carrying/ResourceAnimationExtensions.h"
#include "game/player/carrying/ResourceGenerator.h"

eng::Promise<> CurrencyCollectAnimation::Animate(ResourceGenerator& generator,
                                                 const std::shared_ptr<ResourceGeneratorAnimationData>& data)
{
    eng::Promise<> done;
    ResourceController* visual = GetResource(*data);
    if (visual == nullptr) {
        done.Resolve();
        return done;
    }
    eng::Engine& engine = generator.GetEngine();
    const Credit credit = addToCurrency ? Credit::Amount : Credit::None;

    ResourceStackController* from = data->from.Get();
    // Visibility is judged where the flight would begin: at the source stack if there is one,
    // otherwise at the generator.
    const glm::vec3 sourcePoint = (from != nullptr ? from->GetTransform() : generator.GetTransform()).Position();
    if (generator.hidden || ResourceAnimationExtensions::IsOffScreen(engine, sourcePoint)) {
        // Switched off so that the block does not show while the unseen flight runs its time.
        visual->GetGameObject().SetActive(false);
        LandUnseen(engine, duration, visual, credit, done);
        return done;
    }

    const Detached detached = Detach(generator, *data, *visual, SourceFallback::TemporaryObject);
    visual->GetGameObject().SetActive(true);  // a null source switched it off; this flight is meant to be seen
    auto land = Landing(visual, detached.temporary, credit, done);

    ResourceStackController* destination = data->to.Get();
    if (destination == nullptr) {
        destination = CurrencyCounterStack(data->amount);
    }
    if (destination == nullptr) {
        land();
        return done;
    }
    // Unlike the pick-up's flight, the scale is fixed here: it runs from 1 to 0, so the block
    // vanishes at its destination.
    eng::Sequence flight = ResourceAnimationExtensions::AnimateCollectCurrency(
        visual->GetTransform(), detached.source->GetTransform(), &destination->GetNextPositionTransform(), duration,
        1.0f, 0.0f, useRotation, useOffset);
    FinishFlight(flight, ease, land, detached.temporary);
    return done;
}

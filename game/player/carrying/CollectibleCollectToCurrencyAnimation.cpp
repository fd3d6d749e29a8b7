/*
 * Flies a generated block to the currency counter and leaves it to the landing step to credit the
 * block and settle the promise. A missing visual resolves at once, a hidden generator or an
 * off-screen visual goes to LandUnseen without a flight, and a missing counter lands the block on
 * the spot.
 */
#include "game/player/carrying/CollectibleCollectToCurrencyAnimation.h"

#include "engine/scene/Engine.h"
#include "game/player/carrying/ResourceAnimationExtensions.h"
#include "game/player/carrying/ResourceGenerator.h"

eng::Promise<> CollectibleCollectToCurrencyAnimation::Animate(
    ResourceGenerator& generator, const std::shared_ptr<ResourceGeneratorAnimationData>& data)
{
    eng::Promise<> done;
    ResourceController* visual = GetResource(*data);
    if (visual == nullptr) {
        done.Resolve();
        return done;
    }
    eng::Engine& engine = generator.GetEngine();
    const Credit credit = addToCurrency ? Credit::WithCallback : Credit::None;

    if (generator.hidden || ResourceAnimationExtensions::IsOffScreen(engine, visual->GetTransform().Position())) {
        LandUnseen(engine, duration, visual, credit, done);
        return done;
    }

    const Detached detached = Detach(generator, *data, *visual, SourceFallback::TemporaryObject);
    auto land = Landing(visual, detached.temporary, credit, done);

    ResourceStackController* counter = CurrencyCounterStack(data->amount);
    if (counter == nullptr) {
        land();
        return done;
    }
    visual->GetGameObject().SetActive(true);
    // The scale runs from startScale to endScale, both 1 by default, so the block keeps its size.
    // The final false switches off the offset that CurrencyCollectAnimation leaves to a setting.
    eng::Sequence flight = ResourceAnimationExtensions::AnimateCollectCurrency(
        visual->GetTransform(), detached.source->GetTransform(), &counter->GetNextPositionTransform(), duration,
        startScale, endScale, useRotation, false);
    FinishFlight(flight, ease, land, detached.temporary);
    return done;
}

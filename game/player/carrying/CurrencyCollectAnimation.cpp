#include "game/player/carrying/CurrencyCollectAnimation.h"

#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/player/carrying/ICurrencyCounterView.h"
#include "game/player/carrying/ResourceAnimationExtensions.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/carrying/ResourceGeneratorManager.h"
#include "game/player/carrying/ResourceNullStackController.h"

namespace {

/// A null stack on the counter view of the amount's currency (added when it has none); null without a view.
ResourceStackController* CounterStack(const IdleFramework::CurrencyAmount& amount)
{
    ResourceGeneratorManager* manager = ResourceGeneratorManager::Instance();
    ICurrencyCounterView* view = nullptr;
    if (manager == nullptr || !manager->TryGetCurrency(amount, view)) {
        return nullptr;
    }
    return &view->CounterComponent().GetGameObject().GetOrAddComponent<ResourceNullStackController>();
}

}  // namespace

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
    const eng::Ref<ResourceController> block(visual);
    const bool credit = addToCurrency;

    ResourceStackController* from = data->from.Get();
    const glm::vec3 sourcePoint = (from != nullptr ? from->GetTransform() : generator.GetTransform()).Position();
    if (generator.hidden || ResourceAnimationExtensions::IsOffScreen(engine, sourcePoint)) {
        visual->GetGameObject().SetActive(false);
        eng::TweensOf(engine).DelayedCall(
            duration,
            [block, credit, done] {
                ResourceController* landed = block.Get();
                if (landed == nullptr) {
                    return;
                }
                if (credit) {
                    landed->AddAmountToCurrency();
                }
                done.Resolve();
                DestroyFlightObjects(block, {});
            },
            eng::TimeBase::Unscaled);
        return done;
    }

    const Detached detached = Detach(generator, *data, *visual, SourceFallback::TemporaryObject);
    visual->GetGameObject().SetActive(true);  // a null source switched it off; this flight is meant to be seen
    const eng::Ref<eng::GameObject> temporary = detached.temporary;
    auto land = [block, temporary, credit, done] {
        if (ResourceController* landed = block.Get(); landed != nullptr && credit) {
            landed->AddAmountToCurrency();
        }
        done.Resolve();
        DestroyFlightObjects(block, temporary);
    };

    ResourceStackController* destination = data->to.Get();
    if (destination == nullptr) {
        destination = CounterStack(data->amount);
    }
    if (destination == nullptr) {
        land();
        return done;
    }
    eng::Sequence flight = ResourceAnimationExtensions::AnimateCollectCurrency(
        visual->GetTransform(), detached.source->GetTransform(), &destination->GetNextPositionTransform(), duration,
        1.0f, 0.0f, useRotation, useOffset);
    flight.SetEase(ease);
    flight.OnComplete(land);
    flight.OnKill([temporary] { DestroyFlightObjects({}, temporary); });
    return done;
}

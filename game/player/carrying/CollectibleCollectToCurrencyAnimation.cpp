#include "game/player/carrying/CollectibleCollectToCurrencyAnimation.h"

#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/player/carrying/ICurrencyCounterView.h"
#include "game/player/carrying/ResourceAnimationExtensions.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/carrying/ResourceGeneratorManager.h"
#include "game/player/carrying/ResourceNullStackController.h"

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
    const eng::Ref<ResourceController> block(visual);
    const bool credit = addToCurrency;

    if (generator.hidden || ResourceAnimationExtensions::IsOffScreen(engine, visual->GetTransform().Position())) {
        eng::TweensOf(engine).DelayedCall(
            duration,
            [block, credit, done] {
                ResourceController* landed = block.Get();
                if (landed == nullptr) {
                    return;
                }
                if (credit) {
                    landed->AddToCurrency();
                }
                done.Resolve();
                DestroyFlightObjects(block, {});
            },
            eng::TimeBase::Unscaled);
        return done;
    }

    const Detached detached = Detach(generator, *data, *visual, SourceFallback::TemporaryObject);
    const eng::Ref<eng::GameObject> temporary = detached.temporary;
    auto land = [block, temporary, credit, done] {
        if (ResourceController* landed = block.Get(); landed != nullptr && credit) {
            landed->AddToCurrency();
        }
        done.Resolve();
        DestroyFlightObjects(block, temporary);
    };

    ResourceGeneratorManager* manager = ResourceGeneratorManager::Instance();
    ICurrencyCounterView* view = nullptr;
    if (manager == nullptr || !manager->TryGetCurrency(data->amount, view)) {
        land();
        return done;
    }
    auto& counter = view->CounterComponent().GetGameObject().GetOrAddComponent<ResourceNullStackController>();
    visual->GetGameObject().SetActive(true);
    eng::Sequence flight = ResourceAnimationExtensions::AnimateCollectCurrency(
        visual->GetTransform(), detached.source->GetTransform(), &counter.GetNextPositionTransform(), duration,
        startScale, endScale, useRotation, false);
    flight.SetEase(ease);
    flight.OnComplete(land);
    flight.OnKill([temporary] { DestroyFlightObjects({}, temporary); });
    return done;
}

/*
 * Sends a block's visual from the generator's stack to the icon of the experience counter and
 * answers with a promise. The visual is detached first, then hung under the interface parent and
 * shown, and only then is the counter looked up. The landing callback, which carries the credit
 * setting, ends the flight in either case.
 */
#include "game/player/carrying/UIEXPAnimation.h"

#include "engine/scene/Engine.h"
#include "game/player/carrying/IExperienceCounterView.h"
#include "game/player/carrying/ResourceAnimationExtensions.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/carrying/ResourceGeneratorManager.h"
#include "game/player/carrying/ResourceNullStackController.h"

eng::Promise<> UIEXPAnimation::Animate(ResourceGenerator& generator,
                                       const std::shared_ptr<ResourceGeneratorAnimationData>& data)
{
    eng::Promise<> done;
    ResourceController* visual = GetResource(*data);
    if (visual == nullptr) {
        done.Resolve();
        return done;
    }
    const Detached detached = Detach(generator, *data, *visual, SourceFallback::GeneratorChildStack);
    // The parent is optional; without one the visual becomes a root object. The zero local
    // position then puts it at the origin of whatever it hangs from.
    visual->GetTransform().SetParent(data->parent ? &data->parent->GetTransform() : nullptr, false);
    visual->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    visual->GetGameObject().SetActive(true);
    // The generator's own stack is the source here, so there is no temporary object to clean up.
    auto land = Landing(visual, {}, addToCurrency ? Credit::Amount : Credit::None, done);

    ResourceGeneratorManager* manager = ResourceGeneratorManager::Instance();
    IExperienceCounterView* view = nullptr;
    // With no counter to fly to, the landing runs immediately with the same credit setting, so the
    // outcome does not depend on the view being present.
    if (manager == nullptr || !manager->TryGetEXP(view)) {
        land();
        return done;
    }
    eng::Transform& icon = view->ExperienceIcon();
    // The icon gets this component on the first flight and later flights reuse it.
    auto& counter = icon.GetGameObject().GetOrAddComponent<ResourceNullStackController>();
    eng::Sequence flight =
        ResourceAnimationExtensions::AnimateCollectUICurrency(visual->GetTransform(), detached.source->GetTransform(),
                                                              counter.GetTransform(), duration, offsetMultiplier, 1.0f);
    FinishFlight(flight, ease, land, {});
    return done;
}

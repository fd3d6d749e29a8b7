#include "game/player/carrying/ResourceSpendAnimation.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/player/carrying/ResourceGenerator.h"

eng::Promise<> ResourceSpendAnimation::Animate(ResourceGenerator& generator,
                                               const std::shared_ptr<ResourceGeneratorAnimationData>& data)
{
    eng::Promise<> done;
    ResourceController* visual = GetResource(*data);
    if (visual == nullptr) {
        done.Resolve();
        return done;
    }
    ResourceStackController* target = data->to.Get();
    if (target == nullptr) {
        // Checked before the block leaves its source, so a flight that cannot land leaves the block where it was.
        eng::log::Error("[ResourceSpendAnimation] Missing required target stack");
        return done;
    }
    Detach(generator, *data, *visual, SourceFallback::GeneratorStack);
    const glm::vec3 start = visual->GetTransform().Position();
    if (target->CanFit(1)) {
        target->Push(*visual);
    }
    visual->GetGameObject().SetActive(true);
    eng::Transform& model = visual->ContentTransform();
    const float u = random_.Value();
    const float v = random_.Value();
    model.SetPosition(start + glm::vec3((u * 4.0f - 2.0f) / 10.0f, 0.0f, (v * 4.0f - 2.0f) / 10.0f));

    eng::Tweens& tweens = eng::TweensOf(generator.GetEngine());
    eng::Sequence flight = tweens.CreateSequence();
    flight.Insert(0.0f, tweens.LocalJump(model, glm::vec3(0.0f), jumpPower, 1, duration).SetEase(eng::Ease::Linear));
    flight.Insert(duration / 2.0f, tweens.Scale(model, 0.0f, duration / 2.0f).SetEase(eng::Ease::Linear));
    flight.SetEase(ease);
    flight.SetLink(*visual);
    flight.OnComplete([done] { done.Resolve(); });
    return done;
}

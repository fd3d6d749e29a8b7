/*
 * Builds the tween sequences that move blocks and coins between world objects, stacks and
 * interface elements. Each builder puts its target at the starting pose at once, then returns a
 * sequence linked to the moved object for the caller to hook completion onto. Interface elements
 * are first turned into world points, so one curve serves both kinds of end. Crediting and
 * destroying are left to the caller.
 */
#include "game/player/carrying/ResourceAnimationExtensions.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/player/carrying/ResourceController.h"
#include "game/player/carrying/ResourceStackController.h"

#include <glm/common.hpp>

#include <algorithm>
#include <memory>

namespace {

// A type of its own, so the engine's service lookup yields a generator separate from the engine's
// shared one.
struct FlightRandom {
    eng::Random random;
};

/// One end of a flight, followed while it exists and kept where it was last seen once it is gone.
class FlightEnd {
public:
    // A null transform leaves no object to follow, so the end stays at the world origin.
    explicit FlightEnd(eng::Transform* transform)
        : object_(transform != nullptr ? &transform->GetGameObject() : nullptr),
          last_(transform != nullptr ? ResourceAnimationExtensions::GetWorldPoint(*transform) : glm::vec3(0.0f))
    {}
    glm::vec3 Point()
    {
        // Each successful read refreshes the remembered point, so it is only as recent as the last
        // call made while the object existed.
        if (eng::GameObject* object = object_.Get()) {
            last_ = ResourceAnimationExtensions::GetWorldPoint(object->GetTransform());
        }
        return last_;
    }

private:
    eng::Ref<eng::GameObject> object_;
    glm::vec3 last_;
};

}  // namespace

glm::vec3 ResourceAnimationExtensions::GetWorldPoint(const eng::Transform& transform)
{
    eng::GameObject& object = transform.GetGameObject();
    if (auto* rect = object.GetComponent<eng::ui::RectTransform>()) {
        if (eng::Camera* camera = eng::Camera::Main(object.GetEngine())) {
            const eng::ui::Rect screen = rect->ScreenRect();
            // A rectangle with neither width nor height has no usable centre and falls through to
            // the plain world position; one positive side is enough to use it.
            if (screen.Width() > 0.0f || screen.Height() > 0.0f) {
                const glm::vec2 centre = screen.Center();
                return camera->ScreenToWorldPoint({centre.x, centre.y, kInterfaceDepth});
            }
        }
    }
    return transform.Position();
}

bool ResourceAnimationExtensions::IsOffScreen(eng::Engine& engine, const glm::vec3& world)
{
    eng::Camera* camera = eng::Camera::Main(engine);
    return camera != nullptr && !camera->IsOnScreen(world);
}

eng::Random& ResourceAnimationExtensions::Random(eng::Engine& engine)
{
    return engine.Service<FlightRandom>().random;
}

// The parts overlap on one timeline. With a duration of 1 s, the scale goes from startScale to 1
// by 0.5 s and to endScale by 1 s, the pop-up offset runs from 0 to 0.3 s, and the parabola from
// 0.3 to 0.9 s. The last tenth is spent at the destination while the scale finishes.
eng::Sequence ResourceAnimationExtensions::Arc(eng::Transform& target, eng::Transform& from, eng::Transform* to,
                                               float duration, float startScale, float endScale, bool useRotation,
                                               bool useOffset, glm::vec3 offset)
{
    eng::Engine& engine = target.GetGameObject().GetEngine();
    eng::Tweens& tweens = eng::TweensOf(engine);
    // Shared pointers, because reading an end updates its remembered point and every copy of the
    // tween callback has to see the same one.
    auto source = std::make_shared<FlightEnd>(&from);
    auto destination = std::make_shared<FlightEnd>(to);
    target.SetPosition(source->Point());
    target.SetLocalScale(glm::vec3(startScale));
    // The parabola below adds the offset to its start, so it must be zero when no pop-up move
    // carries the target there. The target then waits at the source for the first 0.3 of the
    // duration.
    if (!useOffset) {
        offset = glm::vec3(0.0f);
    }

    const float d = duration;
    eng::Sequence sequence = tweens.CreateSequence();
    sequence.Insert(0.0f, tweens.Scale(target, 1.0f, d / 2.0f).SetEase(eng::Ease::Linear));
    sequence.Insert(d / 2.0f, tweens.Scale(target, endScale, d / 2.0f).SetEase(eng::Ease::Linear));
    if (useRotation) {
        sequence.Insert(0.0f, tweens.Rotate(target, glm::vec3(360.0f), d).SetRelative().SetEase(eng::Ease::Linear));
    }
    if (useOffset) {
        sequence.Insert(0.0f, tweens.Move(target, offset, 0.3f * d).SetRelative().SetEase(eng::Ease::OutQuad));
    }
    eng::Ref<eng::GameObject> moved(&target.GetGameObject());
    sequence.Insert(0.3f * d, tweens
                                  .Value(0.0f, 1.0f, 0.6f * d,
                                         [moved, source, destination, offset](float p) {
                                             eng::GameObject* object = moved.Get();
                                             if (object == nullptr) {
                                                 return;
                                             }
                                             // Source plus offset is where the pop-up move ends,
                                             // so the parabola takes over without a jump as long
                                             // as the source stands still.
                                             const glm::vec3 s = source->Point() + offset;
                                             const glm::vec3 t = destination->Point();
                                             // Progress is squared along the line while the height
                                             // follows its own parabola, zero at both ends. At p =
                                             // 0.5 the target has covered a quarter of the way and
                                             // is 1 unit up; at p = 0.8 it has covered 0.64 of the
                                             // way and is 0.64 up.
                                             const glm::vec3 q = s + (t - s) * (p * p);
                                             const float h = 1.0f - (2.0f * p - 1.0f) * (2.0f * p - 1.0f);
                                             object->GetTransform().SetPosition({q.x, q.y + h, q.z});
                                         })
                                  .SetEase(eng::Ease::Linear));
    sequence.SetLink(target);
    return sequence;
}

eng::Sequence ResourceAnimationExtensions::AnimateCollectCurrency(eng::Transform& target, eng::Transform& from,
                                                                  eng::Transform* to, float duration, float startScale,
                                                                  float endScale, bool useRotation, bool useOffset)
{
    glm::vec3 offset(0.0f);
    // No random values are drawn without an offset, so such flights do not advance the generator.
    // A draw u of 0.25 gives a sideways shift of -1, and the rise is a fixed 3 units.
    if (useOffset) {
        eng::Random& random = Random(target.GetGameObject().GetEngine());
        const float u = random.Value();
        const float v = random.Value();
        offset = {u * 4.0f - 2.0f, 3.0f, v * 4.0f - 2.0f};
    }
    return Arc(target, from, to, duration, startScale, endScale, useRotation, useOffset, offset);
}

eng::Sequence ResourceAnimationExtensions::AnimateSpendCurrency(eng::Transform& target, eng::Transform& from,
                                                                eng::Transform* to, float duration, float startScale,
                                                                float endScale, bool useRotation)
{
    eng::Random& random = Random(target.GetGameObject().GetEngine());
    const float u = random.Value();
    const float v = random.Value();
    // Draws between 0 and 1 give sideways shifts between -1 and 1, with a fixed rise of 1 unit.
    return Arc(target, from, to, duration, startScale, endScale, useRotation, true,
               {u * 2.0f - 1.0f, 1.0f, v * 2.0f - 1.0f});
}

eng::Sequence ResourceAnimationExtensions::AnimateMoveToStack(ResourceController& resource,
                                                              ResourceStackController& stack, float duration)
{
    eng::Tweens& tweens = eng::TweensOf(resource.GetEngine());
    // Read before the push, which moves the block to its slot and would lose the starting point.
    const glm::vec3 start = resource.GetTransform().Position();
    stack.Push(resource);
    eng::Transform& model = resource.ContentTransform();
    // The block already sits in its slot; only its model is put back at the start, so jumping to
    // local zero brings it into the slot even if the stack moves meanwhile.
    model.SetPosition(start);
    eng::Sequence sequence = tweens.CreateSequence();
    sequence.Insert(0.0f, tweens.LocalJump(model, glm::vec3(0.0f), 1.0f, 1, duration).SetEase(eng::Ease::Linear));
    sequence.Insert(0.0f,
                    tweens.LocalRotate(model, glm::vec3(360.0f), duration).SetRelative().SetEase(eng::Ease::Linear));
    sequence.SetLink(resource);
    return sequence;
}

eng::Sequence ResourceAnimationExtensions::AnimateCollect(ResourceController& resource, eng::Transform& target)
{
    eng::Tweens& tweens = eng::TweensOf(resource.GetEngine());
    eng::Transform& block = resource.GetTransform();
    block.SetParent(nullptr, /*keepWorldPose=*/true);
    auto destination = std::make_shared<FlightEnd>(&target);
    eng::Ref<eng::GameObject> moved(&resource.GetGameObject());
    eng::Sequence sequence = tweens.CreateSequence();
    sequence.Insert(0.0f, tweens
                              .Value(0.0f, 1.0f, kCollectDuration,
                                     [moved, destination](float t) {
                                         eng::GameObject* object = moved.Get();
                                         if (object == nullptr) {
                                             return;
                                         }
                                         eng::Transform& transform = object->GetTransform();
                                         const float step = std::clamp(t, 0.0f, 1.0f);
                                         // Mixes from the current position, not from the start, so
                                         // the steps compound: a gap of 10 becomes 9 at t = 0.1
                                         // and then 7.2 at t = 0.2. At t = 1 the block lands
                                         // exactly on the destination.
                                         transform.SetPosition(glm::mix(transform.Position(), destination->Point(), step));
                                     })
                              .SetEase(eng::Ease::Linear));
    sequence.Insert(0.0f, tweens.Scale(block, 0.0f, kCollectDuration).SetEase(eng::Ease::Linear));
    sequence.SetEase(eng::Ease::InQuad);
    sequence.SetLink(block);
    return sequence;
}

eng::Sequence ResourceAnimationExtensions::AnimateCollectUICurrency(eng::Transform& target, eng::Transform& from,
                                                                    eng::Transform& to, float duration,
                                                                    float offsetMultiplier, float startScale)
{
    eng::Engine& engine = target.GetGameObject().GetEngine();
    eng::Tweens& tweens = eng::TweensOf(engine);
    eng::Random& shared = engine.SharedRandom();
    target.SetPosition(GetWorldPoint(from));
    target.SetLocalScale(glm::vec3(startScale));
    // Drawn in separate statements so x, y and z take their values in a fixed order; the
    // evaluation order of constructor arguments is unspecified.
    const float x = shared.Range(-2.0f, 2.0f);
    const float y = shared.Range(-2.0f, 2.0f);
    const float z = shared.Range(-2.0f, 2.0f);
    const glm::vec3 end = GetWorldPoint(to);
    eng::Sequence sequence = tweens.CreateSequence();
    sequence.Insert(0.0f, tweens.Move(target, glm::vec3(x, y, z) * offsetMultiplier, duration * 0.1f)
                              .SetRelative()
                              .SetEase(eng::Ease::OutQuad));
    // An absolute move, so it ends at the same point whatever the burst added. With a duration of
    // 1 s the burst takes 0.1 s and this the remaining 0.9 s.
    sequence.Insert(duration * 0.1f, tweens.Move(target, end, duration * 0.9f).SetEase(eng::Ease::Linear));
    sequence.SetLink(target);
    return sequence;
}

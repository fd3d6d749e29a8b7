/*
 * Places a new pick-up at the generator and pushes it away with a randomised force. Without a
 * pick-up there is nothing to do, and one without a rigidbody is placed but not pushed.
 */
#include "game/player/carrying/CollectibleLaunchAnimation.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "game/player/carrying/CollectibleController.h"
#include "game/player/carrying/ResourceGenerator.h"

eng::Promise<> CollectibleLaunchAnimation::Animate(ResourceGenerator& generator,
                                                   const std::shared_ptr<ResourceGeneratorAnimationData>& data)
{
    CollectibleController* collectible = GetCollectible(*data);
    if (collectible == nullptr) {
        return eng::Promise<>::Resolved();
    }
    eng::Engine& engine = generator.GetEngine();
    eng::Transform& thrower = generator.GetTransform();
    collectible->GetTransform().SetPosition(thrower.Position());

    eng::Random& random = engine.SharedRandom();
    // Seeding from the tick makes the three draws repeatable for the same seed. They are separate
    // statements because C++ does not fix the order in which arguments are evaluated.
    random.Seed(engine.TickSeed());
    const float x = random.Range(-randomizeForce.x, randomizeForce.x);
    const float y = random.Range(-randomizeForce.y, randomizeForce.y);
    const float z = random.Range(-randomizeForce.z, randomizeForce.z);
    // The spread is added before the rotation, so it follows the generator's facing. With the
    // defaults, x lies between -50 and 150 and y between 50 and 150.
    const glm::vec3 push = thrower.Rotation() * (force + glm::vec3(x, y, z));
    if (auto* body = collectible->GetGameObject().GetComponentInChildren<eng::Rigidbody>()) {
        body->AddForce(push, eng::ForceMode::Force);
    }
    // Thrown is done: the generator's next flight does not wait for this one to land.
    return eng::Promise<>::Resolved();
}

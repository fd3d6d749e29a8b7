/*
 * Settles on a target at creation, then on each update gathers what the turn depends on and
 * rotates only when something differs from the last turn.
 */
#include "game/framework/ui/LookAt.h"

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

void LookAt::OnCreate()
{
    if (!target) {
        if (eng::Camera* camera = eng::Camera::Main(GetEngine())) {
            target = &camera->GetGameObject();
        }
    }
}

void LookAt::OnUpdate()
{
    eng::GameObject* looked = target.Get();
    if (looked == nullptr) {
        return;
    }
    const eng::Transform& to = looked->GetTransform();
    eng::Transform& own = GetTransform();
    // The object's current rotation is compared too, so a turn made from outside breaks the match
    // and is overwritten.
    Turned now{to.Position(), to.Up(), own.Position(), rotation, own.Rotation()};
    if (turned_ == now) {
        return;  // turned this very way already
    }
    // The extra angles stand on the right of the product, so they turn about the object's own axes
    // after the look rotation.
    own.SetRotation(eng::LookRotation(now.targetPosition - now.ownPosition, now.targetUp) *
                    eng::EulerDegreesToQuaternion(rotation));
    // Read back from the transform, so the next exact comparison uses the value it really returns.
    now.result = own.Rotation();
    turned_ = now;
}

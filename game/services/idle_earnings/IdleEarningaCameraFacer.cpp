#include "game/services/idle_earnings/IdleEarningaCameraFacer.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Bexfield::InternalDevelopment::IdleEarnings::Scripts::UI {

void IdleEarningaCameraFacer::OnLateUpdate()
{
    // The main camera is asked for each frame: it may come and go with the stage.
    const eng::Camera* camera = eng::Camera::Main(GetEngine());
    if (camera == nullptr) {
        return;
    }
    eng::Transform& self = GetTransform();
    const glm::vec3 from = camera->GetTransform().Position();
    const glm::vec3 direction(0.0f, self.Position().y - from.y, self.Position().z - from.z);
    if (glm::length(direction) < 0.00001f) {
        return;
    }
    self.SetRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace Bexfield::InternalDevelopment::IdleEarnings::Scripts::UI

#include "game/progression/tutorial/OnboardingCompassEdgeView.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/progression/tutorial/OnboardingManager.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

std::optional<OnboardingCompassEdgeView::Placement> OnboardingCompassEdgeView::Place(const eng::Camera& camera,
                                                                                      const glm::vec3& target,
                                                                                      float margin)
{
    if (camera.IsOnScreen(target)) {
        return std::nullopt;
    }
    const eng::Transform& view = camera.GetTransform();
    const glm::vec3 local = glm::inverse(view.Rotation()) * (target - view.Position());
    // On the screen a point moves away from the centre along its (x, y) in the camera's space, in front of the
    // camera and, mirrored through the centre, behind it; the mirror image is the way to turn.
    glm::vec2 direction(local.x, local.y);
    const float length = glm::length(direction);
    direction = length > 1e-6f ? direction / length : glm::vec2(0.0f, -1.0f);  // straight behind: point down

    const glm::vec2 size = camera.ScreenSize();
    const glm::vec2 centre = size * 0.5f;
    const glm::vec2 half = glm::max(centre - glm::vec2(margin), glm::vec2(1.0f));
    float reach = std::numeric_limits<float>::max();
    if (std::abs(direction.x) > 1e-6f) {
        reach = std::min(reach, half.x / std::abs(direction.x));
    }
    if (std::abs(direction.y) > 1e-6f) {
        reach = std::min(reach, half.y / std::abs(direction.y));
    }
    return Placement{centre + direction * reach, direction};
}

void OnboardingCompassEdgeView::OnEnable()
{
    // The camera rig moves the camera in the draw phase; placing the pointer after it keeps it steady.
    system_ = GetEngine().AddSystem(eng::FramePhase::Draw, [this] { Step(); });
}

void OnboardingCompassEdgeView::OnDisable()
{
    GetEngine().RemoveSystem(system_);
    system_ = 0;
    current_.reset();
}

void OnboardingCompassEdgeView::ShowContent(bool show)
{
    eng::GameObject* pointer = content.Get();
    if (pointer != nullptr && pointer->ActiveSelf() != show) {
        pointer->SetActive(show);
    }
}

void OnboardingCompassEdgeView::Step()
{
    OnboardingManager* manager = OnboardingManager::Instance();
    eng::GameObject* pointedAt = manager != nullptr ? manager->target.Get() : nullptr;
    const eng::Camera* camera = eng::Camera::Main(GetEngine());
    current_ = pointedAt != nullptr && camera != nullptr
                   ? Place(*camera, pointedAt->GetTransform().Position(), margin)
                   : std::nullopt;
    ShowContent(current_.has_value());
    if (!current_) {
        return;
    }
    const eng::Transform& view = camera->GetTransform();
    eng::Transform& transform = GetTransform();
    transform.SetPosition(camera->ScreenToWorldPoint(glm::vec3(current_->screen, depth)));
    // Turned in the screen's plane so that the pointer's tip (+Y) runs along the direction on the screen.
    const float angle = std::atan2(-current_->direction.x, current_->direction.y);
    transform.SetRotation(view.Rotation() * glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float metresPerPixel = 2.0f * depth * tanHalf / camera->ScreenSize().y;
    const float height = pixelSize * metresPerPixel;
    const glm::vec3 parentScale =
        transform.Parent() != nullptr ? transform.Parent()->LossyScale() : glm::vec3(1.0f);
    transform.SetLocalScale(glm::vec3(height) / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)));
}

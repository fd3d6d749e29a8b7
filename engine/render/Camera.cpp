/*
 * Converts between world space, screen pixels and clip space for a perspective view. The
 * transform, field of view and screen size are read anew on each call, so nothing here can go
 * stale. WorldToScreenPoint and ScreenToWorldPoint are inverses built on the same tangent and
 * aspect; change them together, and keep ProjectionMatrix in step.
 */
#include "engine/render/Camera.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace eng {

Camera* Camera::Main(Engine& engine)
{
    Camera* firstAtAll = nullptr;
    for (Camera* camera : engine.FindObjectsOfType<Camera>()) {
        if (!camera->IsActiveAndEnabled()) {
            continue;
        }
        // A tagged camera wins at once, even after untagged ones; the fallback is returned only
        // when the whole list held no tagged one.
        if (camera->GetGameObject().CompareTag(kMainCameraTag)) {
            return camera;
        }
        if (firstAtAll == nullptr) {
            firstAtAll = camera;
        }
    }
    return firstAtAll;
}

void Camera::Validate(data::ReadContext& context)
{
    // Negating the valid range also rejects NaN, which fails every comparison.
    if (!(fieldOfView > 0.0f && fieldOfView < 180.0f)) {
        context.Error("fieldOfView",
                      fmt::format("{} degrees cannot project: it must lie between 0 and 180", fieldOfView));
        fieldOfView = kDefaultFieldOfView;
    }
    // Both planes are reset together: with near 0.2 and far 0.1, restoring only near to 0.3 would
    // still leave them out of order.
    if (!(nearClipPlane > 0.0f && farClipPlane > nearClipPlane)) {
        context.Error("nearClipPlane",
                      fmt::format("clip planes {} to {} are out of order: near must be above 0 and below far",
                                  nearClipPlane, farClipPlane));
        nearClipPlane = kDefaultNearClipPlane;
        farClipPlane = kDefaultFarClipPlane;
    }
}

glm::vec2 Camera::ScreenSize() const
{
    const glm::ivec2 size = GetEngine().GetInput().ScreenSize();
    // At least one pixel each way keeps Aspect and the divisions by size finite.
    return {static_cast<float>(std::max(size.x, 1)), static_cast<float>(std::max(size.y, 1))};
}

float Camera::Aspect() const
{
    const glm::vec2 size = ScreenSize();
    return size.x / size.y;
}

CameraPose Camera::Pose() const
{
    const Transform& transform = GetTransform();
    return {transform.Position(), transform.Rotation(), fieldOfView};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const
{
    const Transform& transform = GetTransform();
    const glm::vec3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
    const glm::vec2 size = ScreenSize();
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // On the camera plane the point has no screen position; keep it finite, far outside the screen.
    const float depth = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    // At 90 degrees tanHalf is 1, so on a 200 by 100 screen local (2, 0, 2) gives ndcX 2 / (2 * 1
    // * 2) = 0.5, which is pixel x 150.
    const float ndcX = local.x / (depth * tanHalf * Aspect());
    const float ndcY = local.y / (depth * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * size.x, (ndcY + 1.0f) * 0.5f * size.y, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const
{
    const glm::vec2 size = ScreenSize();
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float ndcX = screen.x / size.x * 2.0f - 1.0f;
    const float ndcY = screen.y / size.y * 2.0f - 1.0f;
    const glm::vec3 local{ndcX * tanHalf * Aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z};
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

bool Camera::ScreenPointToRay(glm::vec2 screenPoint, glm::vec3& origin, glm::vec3& direction) const
{
    origin = GetTransform().Position();
    // Any positive depth gives the same direction; depth 0 would return the origin itself and
    // leave no vector to normalize.
    direction = glm::normalize(ScreenToWorldPoint({screenPoint, 1.0f}) - origin);
    return true;
}

bool Camera::IsOnScreen(const glm::vec3& world) const
{
    const glm::vec3 screen = WorldToScreenPoint(world);
    const glm::vec2 size = ScreenSize();
    // The depth test is needed because dividing by a negative depth mirrors points behind the
    // camera, possibly into the rectangle.
    return screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f && screen.x <= size.x && screen.y <= size.y;
}

glm::mat4 Camera::ViewMatrix() const
{
    const Transform& transform = GetTransform();
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const
{
    // The fields are public and can change after Validate, so the planes are kept positive and
    // apart here too; equal planes would divide by zero.
    const float nearPlane = std::max(nearClipPlane, 0.001f);
    const float farPlane = std::max(farClipPlane, nearPlane * 2.0f);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearPlane, farPlane);
}

}  // namespace eng

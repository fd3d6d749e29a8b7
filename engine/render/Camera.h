#pragma once

#include "engine/data/ReadContext.h"
#include "engine/render/CameraPose.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventCamera.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

/// A perspective view from its object's transform (looking along +Z, +Y up). The main camera is the first
/// active one on an object tagged "MainCamera" (or the first active camera when none is tagged); it is the one
/// the desktop renderer draws through and the one game code projects with.
///
/// Screen points are pixels with the origin at the bottom left and the size of eng::Input::ScreenSize(); their z
/// is the distance in world units in front of the camera (negative behind it).
class Camera final : public Component, public ui::EventCamera {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    static constexpr float kDefaultFieldOfView = 60.0f;
    static constexpr float kDefaultNearClipPlane = 0.3f;
    static constexpr float kDefaultFarClipPlane = 1000.0f;

    float fieldOfView = kDefaultFieldOfView;  ///< vertical, degrees
    float nearClipPlane = kDefaultNearClipPlane;
    float farClipPlane = kDefaultFarClipPlane;
    glm::vec4 backgroundColor{0.53f, 0.74f, 0.88f, 1.0f};  ///< what the screen is cleared to

    template <class V>
    void Describe(V& v)
    {
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("backgroundColor", backgroundColor);
    }
    /// A field of view outside (0, 180) degrees or clip planes out of order cannot project; they go back to the
    /// defaults.
    void Validate(data::ReadContext& context);

    static Camera* Main(Engine& engine);

    glm::vec2 ScreenSize() const;
    float Aspect() const;
    CameraPose Pose() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    bool ScreenPointToRay(glm::vec2 screenPoint, glm::vec3& origin, glm::vec3& direction) const override;
    /// Inside the screen rectangle and in front of the camera.
    bool IsOnScreen(const glm::vec3& world) const;

    /// World to the camera's space (left-handed: +Z ahead), without the transform's scale.
    glm::mat4 ViewMatrix() const;
    /// The camera's space to clip space, depth -1 (near) to 1 (far) as OpenGL and OpenGL ES take it.
    glm::mat4 ProjectionMatrix() const;
};

}  // namespace eng

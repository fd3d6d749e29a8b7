#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace eng {
class Camera;
}

/// The compass's picture at the edge of the screen: while the compass shows and the tutorial's target is off
/// the screen (or behind the camera), a pointer stands just inside the screen's edge on the side the target lies,
/// pointing at it. Put it below the compass, so it shows exactly when the compass does. The pointer is drawn in
/// the world just in front of the main camera, a fixed size on the screen.
class OnboardingCompassEdgeView final : public eng::Component {
public:
    /// Where the pointer goes: pixels from the screen's bottom left, and the way it points there (unit length).
    struct Placement {
        glm::vec2 screen{0.0f};
        glm::vec2 direction{0.0f, -1.0f};
    };

    eng::Ref<eng::GameObject> content;  ///< the pointer, its tip along its local +Y; hidden while the target shows
    float margin = 48.0f;               ///< pixels between the screen's edge and the pointer's centre
    float pixelSize = 56.0f;            ///< the pointer's height on the screen, pixels
    float depth = 2.0f;                 ///< metres in front of the camera the pointer is drawn at

    template <class V>
    void Describe(V& v)
    {
        v("content", content);
        v("margin", margin);
        v("pixelSize", pixelSize);
        v("depth", depth);
    }

    /// Null while `target` is on the screen; otherwise the point inside the screen's edge, `margin` pixels in,
    /// on the line from the screen's centre toward the target (mirrored for a target behind the camera, so it
    /// still points the way the player has to turn).
    static std::optional<Placement> Place(const eng::Camera& camera, const glm::vec3& target, float margin);

    /// The last placement, null while the pointer is hidden.
    const std::optional<Placement>& Current() const { return current_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// After the camera rig has moved the camera this frame.
    void Step();
    void ShowContent(bool show);

    eng::Engine::SystemId system_ = 0;
    std::optional<Placement> current_;
};

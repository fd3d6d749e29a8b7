#pragma once

#include "engine/core/Object.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace eng {

class PhysicsWorld;
class Rigidbody;

/// The settings a collider's shape is made from, besides its transform: while they and the transform stay the
/// same, so does the shape.
struct ShapeInputs {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    float radius = 0.0f;
    float height = 0.0f;
    int direction = 0;
    bool operator==(const ShapeInputs&) const = default;
};

/// Base of every collider. A collider takes part in physics while it is enabled on an active object; its layer is
/// its object's layer. The physics world reads the shape from the object's transform (position, rotation, lossy
/// scale) at each sync: every fixed step, the first query of a frame, and SyncTransforms().
///
/// Trigger callbacks (OnTriggerEnter/Stay/Exit) go to the enabled components of both objects, and also to the
/// object of the rigid body a collider belongs to when that is a parent.
class Collider : public Component {
public:
    ~Collider() override;

    /// A trigger notices other colliders and blocks nothing.
    bool isTrigger = false;
    /// Offset of the shape in the object's local space (scaled and rotated with it).
    glm::vec3 center{0.0f};

    int Layer() const;
    void SetCenter(const glm::vec3& value);
    void SetTrigger(bool value);
    /// The rigid body on this object or the nearest parent that has one, as of the last sync; may be null.
    Rigidbody* AttachedRigidbody() const { return body_.Get(); }
    /// The world shape as of the last sync.
    const WorldShape& Shape() const { return shape_; }
    Aabb Bounds() const { return bounds_; }
    /// The point of this collider nearest to p (p itself when inside), from the current transform.
    glm::vec3 ClosestPoint(const glm::vec3& p) const;
    /// The shape from the object's transform as it is now.
    virtual WorldShape ComputeShape() const = 0;
    /// What ComputeShape reads besides the transform.
    virtual ShapeInputs Inputs() const = 0;

protected:
    Collider() = default;

    template <class V>
    void DescribeCollider(V& v)
    {
        v("isTrigger", isTrigger);
        v("center", center);
    }
    /// A shape setting changed: the world re-reads the shape before its next use.
    void ShapeChanged();

    // Final: registration must not depend on a subclass remembering to call up.
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;  ///< set while registered
    std::uint64_t id_ = 0;           ///< registration order, engine-wide; 0 while not registered
    WorldShape shape_;
    Aabb bounds_;
    Ref<Rigidbody> body_;
    /// Learned by the trigger delivery: no component on this object or on its body's takes trigger stays. It holds
    /// while no component was added to either (components that go take nothing with them) and the body is the same.
    struct StayUnheard {
        bool known = false;
        std::uint32_t ownAdded = 0;
        const GameObject* bodyObject = nullptr;
        std::uint32_t bodyAdded = 0;
    } stayUnheard_;
};

}  // namespace eng

#pragma once

#include "engine/data/ReadContext.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace eng {

class PhysicsWorld;

/// How AddForce changes the velocity. Force and Acceleration act over the next physics step; Impulse and
/// VelocityChange act at once.
enum class ForceMode : std::uint8_t { Force, Acceleration, Impulse, VelocityChange };

/// A minimal dynamic body: gravity, forces, and push-out from the colliders that do not move on their own (no
/// rotation, no body-to-body collisions). Its shape is the non-trigger colliders on its object and below it.
/// A kinematic body is moved by code only; it still makes its colliders count as one body for triggers.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;  ///< kilograms; above 0
    bool useGravity = true;
    bool isKinematic = false;
    float friction = 0.6f;     ///< against surfaces it rests on; slows sliding by friction x gravity
    glm::vec3 velocity{0.0f};  ///< metres per second of game time

    template <class V>
    void Describe(V& v)
    {
        v("mass", mass);
        v("useGravity", useGravity);
        v("isKinematic", isKinematic);
        v("friction", friction);
    }
    void Validate(data::ReadContext& context);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// True after a step in which it rested on something below it.
    bool IsGrounded() const { return grounded_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    glm::vec3 pendingAcceleration_{0.0f};  ///< applied over the next step, then cleared
    bool grounded_ = false;
};

}  // namespace eng

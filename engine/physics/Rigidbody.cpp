/*
 * Turns forces into velocity changes and keeps the physics world informed as bodies come and go.
 * Continuous modes gather in pendingAcceleration_ for the next step, while instant ones change
 * velocity at once. The constructor, the destructor and the hooks also bump a counter shared by
 * all worlds, which makes colliders look up their body again at the next sync.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {

// Which rigid body a collider belongs to is worked out again whenever a body comes, goes, or is switched on or off.
Rigidbody::Rigidbody()
{
    PhysicsWorld::NoteRigidbodyChange();
}

Rigidbody::~Rigidbody()
{
    PhysicsWorld::NoteRigidbodyChange();
    if (world_ != nullptr) {
        world_->Forget(*this);
    }
}

void Rigidbody::Validate(data::ReadContext& context)
{
    // The negated comparison also catches NaN.
    if (!(mass > 0.0f)) {
        context.Error("mass", "must be above 0; using 1");
        mass = 1.0f;
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode)
{
    if (isKinematic) {
        return;
    }
    // Code can set mass after Validate has run, so the division guards itself.
    const float safeMass = mass > 0.0f ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration_ += force / safeMass;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity += force / safeMass;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::OnEnable()
{
    PhysicsWorld::NoteRigidbodyChange();
    PhysicsOf(GetEngine()).Add(*this);
}

void Rigidbody::OnDisable()
{
    PhysicsWorld::NoteRigidbodyChange();
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
    // Forces not yet stepped must not act when the body is enabled again.
    pendingAcceleration_ = glm::vec3(0.0f);
}

void Rigidbody::OnDestroy()
{
    PhysicsWorld::NoteRigidbodyChange();
}

}  // namespace eng

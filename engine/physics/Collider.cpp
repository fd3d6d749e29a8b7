/*
 * Ties a collider to the physics world: enabling registers it, disabling removes it with exit
 * callbacks, and a changed setting only marks the world stale, so shapes are read again at the
 * next sync.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace eng {

Collider::~Collider()
{
    if (world_ != nullptr) {
        // Forget drops the pairs without callbacks, since the derived object is already gone.
        world_->Forget(*this);
    }
}

int Collider::Layer() const
{
    return GetGameObject().Layer();
}

void Collider::SetCenter(const glm::vec3& value)
{
    center = value;
    ShapeChanged();
}

void Collider::SetTrigger(bool value)
{
    isTrigger = value;
    ShapeChanged();
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& p) const
{
    return shapes::ClosestPoint(ComputeShape(), p);
}

void Collider::ShapeChanged()
{
    if (world_ != nullptr) {
        world_->MarkStale();
    }
}

void Collider::OnEnable()
{
    PhysicsOf(GetEngine()).Add(*this);
}

void Collider::OnDisable()
{
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

}  // namespace eng

#include "engine/physics/CharacterMover.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

/// Movements shorter than this (metres) are rounding left over from push-outs: a mover held in place by what it
/// stands on must not creep, and must report a velocity of exactly zero.
constexpr float kRestDistance = 1e-4f;
constexpr int kResolvePasses = 4;
constexpr int kMaxSubSteps = 32;

}  // namespace

void CharacterMover::Validate(data::ReadContext& context)
{
    if (!(radius > 0.0f)) {
        context.Error("radius", "must be above 0; using 0.5");
        radius = 0.5f;
    }
    if (!(skinWidth >= 0.0f)) {
        context.Error("skinWidth", "must not be negative; using 0.08");
        skinWidth = 0.08f;
    }
    if (!(slopeLimit >= 0.0f && slopeLimit <= 90.0f)) {
        context.Error("slopeLimit", "must be between 0 and 90 degrees; using 45");
        slopeLimit = 45.0f;
    }
}

WorldShape CharacterMover::ComputeShape() const
{
    const Transform& t = GetTransform();
    const glm::vec3 scale = glm::abs(t.LossyScale());
    const float r = std::abs(radius) * std::max(scale.x, scale.z);
    const float half = std::max(0.0f, 0.5f * std::abs(height) * scale.y - r);
    const glm::vec3 c = t.TransformPoint(center);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    return WorldShape::Capsule(c - up * half, c + up * half, r);
}

void CharacterMover::SyncTransform()
{
    if (!IsActiveAndEnabled()) {
        return;
    }
    PhysicsOf(GetEngine()).UpdateShape(*this);
}

CollisionFlags CharacterMover::Move(const glm::vec3& motion)
{
    hits_.clear();
    flags_ = CollisionFlags::None;
    if (!IsActiveAndEnabled()) {
        // A switched-off mover stays where it is, as it does on a device.
        velocity_ = glm::vec3(0.0f);
        grounded_ = false;
        return flags_;
    }
    PhysicsWorld& world = PhysicsOf(GetEngine());
    world.EnsureSynced();
    Transform& transform = GetTransform();
    const WorldShape shape = ComputeShape();
    const glm::vec3 startCenter = shape.center;
    const float reach = shape.radius + skinWidth;

    // Everything that may block anywhere along the way, this mover's own hierarchy excepted.
    const WorldShape endShape = WorldShape::Capsule(shape.a + motion, shape.b + motion, reach);
    Aabb sweep = shape.Inflated(skinWidth).Bounds();
    const Aabb endBounds = endShape.Bounds();
    sweep = {glm::min(sweep.min, endBounds.min), glm::max(sweep.max, endBounds.max)};
    world.CollectBlockers(sweep.Inflated(0.01f), Layer(), candidates_);
    std::erase_if(candidates_, [&](Collider* c) { return c->GetTransform().IsChildOf(transform); });

    const float stepLength = std::max(0.01f, 0.5f * shape.radius);
    const int steps = std::clamp(static_cast<int>(std::ceil(glm::length(motion) / stepLength)), 1, kMaxSubSteps);
    const glm::vec3 halfSegment = 0.5f * (shape.b - shape.a);
    glm::vec3 c = startCenter;
    for (int s = 0; s < steps; ++s) {
        c += motion / static_cast<float>(steps);
        c = ResolveAt(c, halfSegment, reach, candidates_);
    }

    glm::vec3 moved = c - startCenter;
    if (HasFlag(flags_, CollisionFlags::Below) && std::abs(moved.y) < kRestDistance) {
        moved.y = 0.0f;  // walking on level ground keeps the height exactly
    }
    if (glm::length(moved) < kRestDistance) {
        moved = glm::vec3(0.0f);
    }
    if (moved != glm::vec3(0.0f)) {
        transform.SetPosition(transform.Position() + moved);
    }
    world.UpdateShape(*this);
    const float dt = GetEngine().GetTime().DeltaTime();
    velocity_ = dt > 0.0f ? moved / dt : glm::vec3(0.0f);
    grounded_ = HasFlag(flags_, CollisionFlags::Below);
    return flags_;
}

glm::vec3 CharacterMover::ResolveAt(const glm::vec3& shapeCenter, const glm::vec3& halfSegment, float reach,
                                    const std::vector<Collider*>& candidates)
{
    const float groundCos = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
    glm::vec3 c = shapeCenter;
    for (int pass = 0; pass < kResolvePasses; ++pass) {
        bool pushed = false;
        for (Collider* other : candidates) {
            const WorldShape capsule = WorldShape::Capsule(c - halfSegment, c + halfSegment, reach);
            std::optional<Contact> contact = shapes::Penetration(capsule, other->Shape());
            if (!contact || contact->depth <= 1e-6f) {
                continue;
            }
            const glm::vec3 n = contact->normal;
            glm::vec3 push(0.0f);
            if (n.y >= groundCos - 1e-6f && n.y > 1e-3f) {
                // Ground: rise straight up, so standing on a walkable slope does not slide down it.
                push = glm::vec3(0.0f, contact->depth / n.y, 0.0f);
                flags_ = flags_ | CollisionFlags::Below;
            } else if (n.y < -1e-3f) {
                push = n * contact->depth;
                flags_ = flags_ | CollisionFlags::Above;
            } else {
                // A wall, or a slope too steep to climb: push back level only, so it cannot be walked up.
                const glm::vec3 level(n.x, 0.0f, n.z);
                const float len = glm::length(level);
                push = len > 1e-4f ? (level / len) * (contact->depth / len) : n * contact->depth;
                flags_ = flags_ | CollisionFlags::Sides;
            }
            c += push;
            pushed = true;
            const bool known =
                std::any_of(hits_.begin(), hits_.end(), [other](const MoverHit& h) { return h.collider == other; });
            if (!known) {
                hits_.push_back({other, contact->point, n});
            }
        }
        if (!pushed) {
            break;
        }
    }
    return c;
}

}  // namespace eng

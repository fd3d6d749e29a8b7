#pragma once

#include "engine/data/ReadContext.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <span>
#include <vector>

namespace eng {

/// Which sides of the mover touched something during the last Move.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b)
{
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag)
{
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) != 0;
}

/// One collider the mover ran into during a Move.
struct MoverHit {
    Collider* collider = nullptr;  ///< valid for the frame of the Move
    glm::vec3 point{0.0f};         ///< on the collider's surface
    glm::vec3 normal{0.0f};        ///< away from the collider
};

/// The capsule character mover: an upright capsule (world Y, whatever the object's rotation) that moves its object
/// by collide-and-slide against non-trigger colliders. It keeps `skinWidth` of air between itself and what it
/// touches, climbs surfaces up to `slopeLimit` and treats steeper ones as walls. Gravity is the caller's: Move
/// goes exactly where it is told unless something is in the way.
class CharacterMover final : public Collider {
public:
    float radius = 0.5f;       ///< metres, before scale (the larger of the X and Z scales applies)
    float height = 2.0f;       ///< end to end, caps included, before scale (the Y scale applies)
    float slopeLimit = 45.0f;  ///< degrees from the horizontal that still count as ground
    float skinWidth = 0.08f;   ///< metres of contact margin kept around the capsule

    template <class V>
    void Describe(V& v)
    {
        v("center", center);
        v("radius", radius);
        v("height", height);
        v("slopeLimit", slopeLimit);
        v("skinWidth", skinWidth);
    }
    void Validate(data::ReadContext& context);

    /// Moves by `motion` (metres, world space), sliding along what it meets. The velocity becomes the distance
    /// actually moved over the current delta time; a mover held in place reports exactly zero.
    CollisionFlags Move(const glm::vec3& motion);
    bool IsGrounded() const { return grounded_; }
    glm::vec3 Velocity() const { return velocity_; }
    CollisionFlags Flags() const { return flags_; }
    /// The colliders met during the last Move, in the order met.
    std::span<const MoverHit> Hits() const { return hits_; }
    /// Re-reads the shape from the transform at once (after code set the object's position).
    void SyncTransform();

    WorldShape ComputeShape() const override;
    ShapeInputs Inputs() const override { return {.center = center, .radius = radius, .height = height}; }

private:
    /// Pushes the capsule centred at `shapeCenter` out of the candidates; returns the new centre.
    glm::vec3 ResolveAt(const glm::vec3& shapeCenter, const glm::vec3& halfSegment, float reach,
                        const std::vector<Collider*>& candidates);

    glm::vec3 velocity_{0.0f};
    CollisionFlags flags_ = CollisionFlags::None;
    bool grounded_ = false;
    std::vector<MoverHit> hits_;
    std::vector<Collider*> candidates_;  ///< reused between moves
};

}  // namespace eng

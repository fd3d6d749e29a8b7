#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace eng {

/// An axis-aligned box in world space (metres).
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    bool Overlaps(const Aabb& other) const
    {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
    Aabb Inflated(float margin) const { return {min - glm::vec3(margin), max + glm::vec3(margin)}; }
};

/// A collider's shape in world space, scale already applied: an oriented box, or a capsule given by the segment
/// between its two sphere centres (a sphere when both ends meet).
struct WorldShape {
    enum class Kind : unsigned char { Box, Capsule };

    static WorldShape Box(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents);
    static WorldShape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
    static WorldShape Sphere(const glm::vec3& center, float radius) { return Capsule(center, center, radius); }

    Aabb Bounds() const;
    /// The same shape grown by `margin` on every side (a capsule's radius; a box's half extents).
    WorldShape Inflated(float margin) const;

    Kind kind = Kind::Capsule;
    glm::vec3 center{0.0f};  ///< box centre
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.0f};
    glm::vec3 a{0.0f};  ///< capsule segment ends
    glm::vec3 b{0.0f};
    float radius = 0.0f;

    bool operator==(const WorldShape&) const = default;
};

/// How to push one shape out of another: move the first shape by normal * depth.
struct Contact {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  ///< unit, from the second shape toward the first
    float depth = 0.0f;                  ///< metres, above 0
    glm::vec3 point{0.0f};               ///< on the second shape's surface
};

struct ShapeRayHit {
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

namespace shapes {

/// The push-out of `first` from `second`; nothing when they only touch or are apart.
std::optional<Contact> Penetration(const WorldShape& first, const WorldShape& second);
bool Overlap(const WorldShape& first, const WorldShape& second);
/// A ray (unit direction) that starts inside the shape does not hit it, as with every collider.
std::optional<ShapeRayHit> Raycast(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance);
/// The point of the shape nearest to p; p itself when it lies inside.
glm::vec3 ClosestPoint(const WorldShape& shape, const glm::vec3& p);

}  // namespace shapes

}  // namespace eng

#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

/// Position, rotation and scale of an object in its parent's space, and the hierarchy itself.
/// World: left-handed, Y up, +Z forward; Euler angles in degrees, applied Z, then X, then Y.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* Child(int index) const;
    Transform* Root();
    bool IsChildOf(const Transform& ancestor) const;
    /// Reparents; by default the world pose is kept, otherwise the local values stay as they are.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Finds a descendant by a path of names separated by '/' ("Seats/Seat_0").
    Transform* Find(std::string_view path) const;

    // Local pose.
    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position)
    {
        localPosition_ = position;
        Touch();
    }
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation)
    {
        localRotation_ = glm::normalize(rotation);
        Touch();
    }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale)
    {
        localScale_ = scale;
        Touch();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World pose.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const { return Rotation() * direction; }
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const
    {
        return glm::inverse(Rotation()) * direction;
    }
    void Translate(const glm::vec3& delta) { SetPosition(Position() + delta); }
    /// Turns +Z toward the target, keeping Y up.
    void LookAt(const glm::vec3& target);

private:
    friend class Engine;
    friend class GameObject;
    friend class PhysicsWorld;  // skips the shapes of colliders whose transforms did not change
    void Detach();
    /// The local pose or the parent changed: what was worked out from this transform and its ancestors is stale.
    void Touch() { changedAt_ = ++clock_; }
    /// Nothing on the chain up to the root changed since `at`.
    bool FreshSince(std::uint64_t at) const
    {
        for (const Transform* t = this; t != nullptr; t = t->parent_) {
            if (t->changedAt_ > at) {
                return false;
            }
        }
        return true;
    }

    /// Counts changes to any transform; a cache is good while nothing on its chain changed after it was taken.
    static inline std::uint64_t clock_ = 0;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    // World values as last worked out, each with the clock it was taken at (0: never). They are computed exactly as
    // without a cache, so a cached value is the very same number.
    std::uint64_t changedAt_ = ++clock_;
    mutable std::uint64_t localAt_ = 0;  ///< the local matrix: stale once this transform changed after it
    mutable std::uint64_t worldAt_ = 0;
    mutable std::uint64_t inverseAt_ = 0;
    mutable std::uint64_t rotationAt_ = 0;
    mutable std::uint64_t scaleAt_ = 0;
    mutable glm::mat4 local_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 inverse_{1.0f};
    mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 scale_{1.0f};
};

glm::quat EulerDegreesToQuaternion(const glm::vec3& degrees);
glm::vec3 QuaternionToEulerDegrees(const glm::quat& rotation);
/// The rotation that turns +Z to `forward` with +Y toward `up` (identity for a zero direction).
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

}  // namespace eng

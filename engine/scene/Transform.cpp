/*
 * Keeps a tree of poses and works out world values from local ones on demand. Setters store local
 * values and call Touch, which stamps the transform with a new tick of the shared clock_. The
 * cached world getters walk up parent_ and reuse their last result while no transform on that
 * chain carries a later stamp, so a change to a parent needs no visit to its descendants. World
 * setters first convert into the parent's space, then store locally. The free functions convert
 * between quaternions, Euler angles and directions.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Expects.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

glm::quat EulerDegreesToQuaternion(const glm::vec3& degrees)
{
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // Z first, then X, then Y
}

glm::vec3 QuaternionToEulerDegrees(const glm::quat& q)
{
    // Inverse of qy * qx * qz: rotation matrix R = Ry Rx Rz; R[2][1] (row 1, column 2) = -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push this entry slightly past 1 in size, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Near x = 90 or -90 degrees, Y and Z turn about the same axis and only their combination can
    // be recovered. z then stays 0 and y takes the whole turn: (90, 30, 10) comes back as about
    // (90, 20, 0), which is the same rotation.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (degrees[i] < 0.0f) {
            degrees[i] += 360.0f;
        }
        // A tiny negative angle plus 360 can round to exactly 360, so this second test keeps the
        // result below 360; -30 simply becomes 330.
        if (degrees[i] >= 360.0f) {
            degrees[i] -= 360.0f;
        }
    }
    return degrees;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up)
{
    if (glm::dot(forward, forward) < 1e-12f) {
        return glm::quat(1, 0, 0, 0);
    }
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // The cross product vanishes when up is parallel to forward, as when looking straight up with
    // the default up. Another axis then replaces up: forward +Y gives a right vector of +Z.
    if (glm::dot(r, r) < 1e-12f) {
        r = glm::cross(glm::vec3(0, 0, 1) == f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
        if (glm::dot(r, r) < 1e-12f) {
            r = glm::vec3(1, 0, 0);
        }
    }
    r = glm::normalize(r);
    // Both inputs are unit length and perpendicular, so u is too. The columns r, u and f are where
    // the rotation sends +X, +Y and +Z.
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Transform* Transform::Child(int index) const
{
    Expects(index >= 0 && index < ChildCount(), "Transform::Child: index out of range");
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Root()
{
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return t;
}

// The walk starts at this transform, so a transform counts as a child of itself; SetParent relies
// on that to refuse itself as parent.
bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose)
{
    if (parent == parent_) {
        return;
    }
    Expects(parent == nullptr || !parent->IsChildOf(*this), "Transform::SetParent: would make a cycle");
    // The world pose has to be read before Reparent, because afterwards the same getters would
    // work through the new parent.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();
    owner_->Reparent(parent);
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Dividing by the new parent's scale restores the world size: world 2 under a parent of 4
        // gives local 0.5. On an axis where the parent's scale is 0 no quotient exists, so the
        // world value is stored as it is.
        const glm::vec3 parentScale = parent_ != nullptr ? parent_->LossyScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i) {
            localScale_[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        }
        Touch();
    }
}

// Unlinks both directions, the parent's list and parent_, and marks the cached world values stale.
// It does nothing for a root and leaves the scene's root list to the caller.
void Transform::Detach()
{
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
        Touch();
    }
}

int Transform::SiblingIndex() const
{
    const std::vector<Transform*>* siblings = parent_ != nullptr ? &parent_->children_ : nullptr;
    // A root has no parent vector to search, so its place comes from the owner.
    if (siblings == nullptr) {
        return owner_->RootIndex();
    }
    auto it = std::find(siblings->begin(), siblings->end(), this);
    return static_cast<int>(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (parent_ == nullptr) {
        owner_->SetRootIndex(index);
        return;
    }
    owner_->GetEngine().NoteHierarchyChange();
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The clamp follows the removal, so the index counts places among the other siblings. Moving A
    // to 2 in A, B, C leaves B, C and then inserts at the end: B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    owner_->GetEngine().PlaceInOrder(*owner_);
}

// The huge index is cut down to the end of the list by the clamp in SetSiblingIndex.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Goes down one level per name and takes the first child that matches, without going back to try a
// later child of the same name. An empty path returns this transform, and a trailing slash is
// ignored.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->owner_->Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

glm::vec3 Transform::LocalEulerAngles() const { return QuaternionToEulerDegrees(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees)
{
    localRotation_ = EulerDegreesToQuaternion(degrees);
    Touch();
}

glm::mat4 Transform::LocalMatrix() const
{
    // The local matrix depends on this transform alone, so its own stamp is enough and the parents
    // are not checked.
    if (localAt_ != 0 && changedAt_ <= localAt_) {
        return local_;
    }
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    local_ = glm::scale(m, localScale_);
    localAt_ = clock_;
    return local_;
}

glm::mat4 Transform::LocalToWorldMatrix() const
{
    if (worldAt_ != 0 && FreshSince(worldAt_)) {
        return world_;
    }
    glm::mat4 m = LocalMatrix();
    // Each parent multiplies from the left, so a point passes through the nearest parent first and
    // the root last.
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        m = t->LocalMatrix() * m;
    }
    world_ = m;
    worldAt_ = clock_;
    return m;
}

glm::mat4 Transform::WorldToLocalMatrix() const
{
    if (inverseAt_ != 0 && FreshSince(inverseAt_)) {
        return inverse_;
    }
    inverse_ = glm::inverse(LocalToWorldMatrix());
    inverseAt_ = clock_;
    return inverse_;
}

glm::vec3 Transform::Position() const
{
    if (parent_ == nullptr) {
        return localPosition_;
    }
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const glm::vec3& position)
{
    // Children's positions live in the parent's space, scale included: under an unrotated parent
    // at x = 10 with scale 2, world x = 14 is stored as 2.
    localPosition_ = parent_ == nullptr ? position : parent_->InverseTransformPoint(position);
    Touch();
}

glm::quat Transform::Rotation() const
{
    if (rotationAt_ != 0 && FreshSince(rotationAt_)) {
        return rotation_;
    }
    glm::quat q = localRotation_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        q = t->localRotation_ * q;
    }
    rotation_ = q;
    rotationAt_ = clock_;
    return q;
}

void Transform::SetRotation(const glm::quat& rotation)
{
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding from building up over repeated sets.
    localRotation_ = parent_ == nullptr ? glm::normalize(rotation) : glm::normalize(glm::inverse(parent_->Rotation()) * rotation);
    Touch();
}

glm::vec3 Transform::EulerAngles() const { return QuaternionToEulerDegrees(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerDegreesToQuaternion(degrees)); }

// Multiplies the scales up the chain axis by axis and leaves rotations out, so below a rotated
// parent with uneven scale it only approximates the true world size.
glm::vec3 Transform::LossyScale() const
{
    if (scaleAt_ != 0 && FreshSince(scaleAt_)) {
        return scale_;
    }
    glm::vec3 s = localScale_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        s *= t->localScale_;
    }
    scale_ = s;
    scaleAt_ = clock_;
    return s;
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation)
{
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const
{
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const
{
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

// A target at this very position gives a zero direction, for which LookRotation returns identity,
// so the world rotation is reset.
void Transform::LookAt(const glm::vec3& target) { SetRotation(LookRotation(target - Position())); }

}  // namespace eng

#pragma once

#include <glm/vec3.hpp>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class CharacterAnimationController;

/// How other objects move a character without knowing its controller: the platform follower, the states, the
/// service points. Requests answer false when the character cannot act on them (it has no motor).
class IAICharacter {
public:
    virtual ~IAICharacter() = default;

    virtual CharacterAnimationController* Animation() const = 0;
    /// Metres per second of game time.
    virtual glm::vec3 Velocity() const = 0;
    virtual glm::vec3 Forward() const = 0;
    virtual eng::GameObject* ActivePlatform() const = 0;
    virtual bool MovePosition(const glm::vec3& position) = 0;
    virtual bool HasReached(const glm::vec3& destination, float maxDistance) const = 0;
    /// Faces the target; a null target clears the look direction.
    virtual bool LookAt(const eng::Transform* target) = 0;
    virtual bool LookAt(const glm::vec3& direction) = 0;
    virtual bool Stop() = 0;
    virtual bool IsMoving() const = 0;
    virtual bool SetDestination(const glm::vec3& position) = 0;
    virtual void SetActivePlatform(eng::GameObject* platform) = 0;
};

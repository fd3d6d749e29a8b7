/*
 * Holds the steps that walking motors share for steering a model and its animator. FollowCharacter
 * copies speeds and handles from the owning character into the motor's fields, and
 * TurnCharacterModel and SetAnimatorSpeed then act on those fields, so they see stale values
 * unless it runs first. The static helpers take their inputs as arguments and keep no state beyond
 * the optional Facing cache.
 */
#include "game/player/characters/CharacterMotor.h"

#include "engine/core/MathUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/player/characters/AICharacterController.h"

#include <cstring>

namespace {
// Compared with squared lengths, so it stands for a length of 1e-5 and spares a square root.
constexpr float kZeroSquared = 1e-10f;
// The dot product of two unit quaternions is the cosine of half the angle between them, so this
// treats turns below roughly 0.16 degrees as none.
constexpr float kSameRotation = 0.999999f;
constexpr float kMovingSpeed = 1e-5f;
}  // namespace

void CharacterMotor::OnCreate()
{
    character = GetGameObject().GetComponent<AICharacterController>();
    MotorCreated();
}

bool CharacterMotor::MovesBackwards(const glm::vec3& velocity, const glm::vec3& lookAtDirection, bool backwardsAllowed)
{
    if (glm::dot(lookAtDirection, lookAtDirection) < kZeroSquared || !backwardsAllowed) {
        return false;
    }
    // Exactly sideways gives 0 and counts as forwards.
    return glm::dot(velocity, lookAtDirection) < 0.0f;
}

namespace {

/// eng::LookRotation(direction), taken from `facing` when it was last asked for the very same direction (the same
/// bits, so that the answer is the same number).
glm::quat FacingRotation(const glm::vec3& direction, CharacterMotor::Facing* facing)
{
    if (facing == nullptr) {
        return eng::LookRotation(direction);
    }
    // The known flag is needed because a fresh cache already holds a zero direction, which would
    // otherwise match without a computed rotation.
    if (!facing->known || std::memcmp(&facing->direction, &direction, sizeof direction) != 0) {
        facing->direction = direction;
        facing->rotation = eng::LookRotation(direction);
        facing->known = true;
    }
    return facing->rotation;
}

}  // namespace

void CharacterMotor::TurnModel(eng::GameObject& model, const glm::vec3& lookAtDirection, const glm::vec3& velocity,
                               float rotationSpeed, Facing* facing)
{
    eng::Transform& transform = model.GetTransform();
    const glm::quat current = transform.Rotation();
    glm::quat target = current;
    const glm::vec3 level(velocity.x, 0.0f, velocity.z);
    if (glm::dot(lookAtDirection, lookAtDirection) >= kZeroSquared) {
        target = FacingRotation(glm::vec3(lookAtDirection.x, 0.0f, lookAtDirection.z), facing);
    } else if (glm::dot(level, level) >= kZeroSquared) {
        target = FacingRotation(level, facing);
    }
    if (glm::dot(target, current) > kSameRotation) {
        return;
    }
    transform.SetRotation(eng::NLerp(current, target, rotationSpeed));
}

float CharacterMotor::AnimatorSpeed(const glm::vec3& velocity, bool backwards)
{
    const float speed = glm::length(velocity) > kMovingSpeed ? 1.0f : 0.0f;
    // Backwards at rest gives -0.0, which still compares equal to 0.
    return backwards ? -speed : speed;
}

void CharacterMotor::ResetLocalRotation(eng::GameObject* model)
{
    if (!character || model == nullptr) {
        return;
    }
    eng::Transform& own = GetTransform();
    const glm::quat local = own.LocalRotation();
    if (glm::dot(local, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) > kSameRotation) {
        return;
    }
    // The rotation was copied above, and the object is reset before the model is set, since a
    // model parented under it would be turned again by a later reset.
    own.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    model->GetTransform().SetRotation(local);
}

void CharacterMotor::FollowCharacter(bool& backwardsAllowed)
{
    AICharacterController* owner = character.Get();
    if (owner == nullptr) {
        return;
    }
    rotationSpeed = owner->rotationSpeed;
    // Taken every frame but rarely different: handles are copied only when they change.
    if (!(characterTransform == owner->character)) {
        characterTransform = owner->character;
    }
    CharacterAnimationController* animation = owner->Animation();
    eng::Animator* model = animation != nullptr ? animation->Animator() : nullptr;
    // A handle to a destroyed animator also reads as null and would look unchanged against a null
    // model, so staleness is tested too and the dead handle is replaced.
    if (animator.Get() != model || (model == nullptr && animator.IsStale())) {
        animator = model;
    }
    backwardsAllowed = owner->moveBackwards;
    // Uses the flag stored just above. With velocity (0, 0, -2) and look direction (0, 0, 1) the
    // dot product is -2, so the backwards speed applies if allowed.
    moveSpeed =
        MovesBackwards(Velocity(), lookAtDirection, backwardsAllowed) ? owner->moveBackwardsSpeed : owner->moveSpeed;
}

void CharacterMotor::TurnCharacterModel()
{
    if (eng::GameObject* model = characterTransform.Get()) {
        TurnModel(*model, lookAtDirection, Velocity(), rotationSpeed, &facing_);
    }
}

void CharacterMotor::SetAnimatorSpeed(bool backwards)
{
    if (eng::Animator* model = animator.Get()) {
        model->SetFloat("Speed", AnimatorSpeed(Velocity(), backwards));
    }
}

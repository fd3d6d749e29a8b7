/*
 * Keeps a character in place on a moving platform by remembering one point in both world and
 * platform space. Each update maps the platform-space point back to the world, and the difference
 * from the remembered world point is the platform's motion. That motion goes to the character as a
 * move request, after which the point is taken afresh.
 */
#include "game/player/characters/CharacterMoveWithPlatform.h"

#include "engine/scene/Transform.h"
#include "game/player/characters/IAICharacter.h"

namespace {
constexpr float kCarryThreshold = 0.001f;  ///< metres; less is rounding, not platform motion
}

void CharacterMoveWithPlatform::OnStart()
{
    controller = GetGameObject().GetComponent<eng::CharacterMover>();
    // Searched by interface, as the concrete character type is not known here; the first live
    // match wins.
    for (const auto& component : GetGameObject().Components()) {
        if (!component->IsDestroyed() && eng::As<IAICharacter>(component.get()) != nullptr) {
            character_ = component.get();
            break;
        }
    }
}

IAICharacter* CharacterMoveWithPlatform::Character() const
{
    return eng::As<IAICharacter>(character_.Get());
}

void CharacterMoveWithPlatform::SetActivePlatform(eng::GameObject* platform)
{
    activePlatform = platform;
    // Start from where the character stands, or the first frame would carry it by the platform's whole offset.
    TakePlatformPoint();
}

void CharacterMoveWithPlatform::TakePlatformPoint()
{
    eng::GameObject* platform = activePlatform.Get();
    if (platform == nullptr) {
        return;
    }
    activeGlobalPlatformPoint = GetTransform().Position();
    activeLocalPlatformPoint = platform->GetTransform().InverseTransformPoint(activeGlobalPlatformPoint);
}

void CharacterMoveWithPlatform::OnUpdate()
{
    eng::GameObject* platform = activePlatform.Get();
    if (platform == nullptr) {
        return;
    }
    // The full transform is used, so a turning platform also carries the point around, though the
    // character's own facing is not changed.
    const glm::vec3 carried = platform->GetTransform().TransformPoint(activeLocalPlatformPoint);
    const glm::vec3 motion = carried - activeGlobalPlatformPoint;
    if (glm::length(motion) > kCarryThreshold) {
        if (IAICharacter* character = Character()) {
            // Added to the present position to keep the character's own walking: stored at x 2,
            // walked to 3, platform moved 0.5, so 3.5 is requested.
            character->MovePosition(GetTransform().Position() + motion);
        }
    }
    TakePlatformPoint();
}

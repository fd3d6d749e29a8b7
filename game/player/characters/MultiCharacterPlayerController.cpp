/*
 * Switches the player between avatars and keeps the movement values in step. A switch goes from
 * SetInVehicle or the test tool through TryChangeCharacter, which checks that the type exists,
 * makes the avatar current and then updates which avatars are active. ChangeCharacter copies the
 * avatar's values, including its own speed, so the fixed on-foot or vehicle speed has to be
 * applied after it.
 */
#include "game/player/characters/MultiCharacterPlayerController.h"

#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "game/player/characters/IResourceHitListener.h"

#include <algorithm>

void MultiCharacterPlayerController::SetInVehicle(bool inVehicle)
{
    inVehicle_ = inVehicle;
    TryChangeCharacter(inVehicle ? MultiCharacterType::RV_Kart : MultiCharacterType::Main);
    // Must follow the switch, because ChangeCharacter overwrites moveSpeed. It also runs when the
    // switch was refused, so the speed follows inVehicle_ even if the avatar stays the same.
    SetNewSpeed();
}

bool MultiCharacterPlayerController::TryChangeCharacter(MultiCharacterType type)
{
    if (!CanChangeCharacterTo(type)) {
        return false;
    }
    Character* current = currentCharacter_.Get();
    if (current != nullptr && current->CharacterType() == type) {
        return false;
    }
    // There is no early exit: with two avatars of the type, both pass through ChangeCharacter and
    // the later one in the list stays current, while the loop below activates both.
    for (const auto& ref : characters) {
        if (Character* avatar = ref.Get(); avatar != nullptr && avatar->CharacterType() == type) {
            ChangeCharacter(*avatar);
        }
    }
    for (const auto& ref : characters) {
        if (Character* avatar = ref.Get()) {
            avatar->GetGameObject().SetActive(avatar->CharacterType() == type);
        }
    }
    return true;
}

bool MultiCharacterPlayerController::CanChangeCharacterTo(MultiCharacterType type) const
{
    const bool found = std::any_of(characters.begin(), characters.end(), [type](const eng::Ref<Character>& ref) {
        return ref.Get() != nullptr && ref->CharacterType() == type;
    });
    if (!found) {
        eng::log::Warn("Could Not Find Character with type {}", eng::data::EnumName(type));
    }
    return found;
}

void MultiCharacterPlayerController::ChangeCharacter(Character& avatar)
{
    currentCharacter_ = &avatar;
    moveSpeed = avatar.MoveSpeed();
    moveBackwardsSpeed = avatar.MoveSpeedBackwards();
    moveBackwards = avatar.MoveBackwards();
    rotationSpeed = avatar.RotationSpeed();
    moveSpeedMultiplier = avatar.MoveSpeedMultiplier();
    CharacterAnimationController* next = avatar.AnimationController();
    // The listeners are told before `animation` is replaced, so during these calls the player
    // still refers to the previous controller.
    for (IResourceHitListener* listener : GetGameObject().GetComponents<IResourceHitListener>()) {
        listener->ListenToResourceHits(next);
    }
    animation = next;
}

void MultiCharacterPlayerController::ChangeCharacter()
{
    TryChangeCharacter(testCharacterType);
}

void MultiCharacterPlayerController::SetNewSpeed()
{
    moveSpeed = inVehicle_ ? high_character_speed : low_character_speed;
}

void MultiCharacterPlayerController::CharacterStarted()
{
    SetNewSpeed();
    if (Character* current = currentCharacter_.Get()) {
        CanChangeCharacterTo(current->CharacterType());  // only the check: that avatar is current already
    }
}

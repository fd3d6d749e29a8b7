#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "game/player/characters/Character.h"
#include "game/player/characters/MultiCharacterType.h"
#include "game/player/characters/PlayerController.h"

#include <vector>

/// The game's player: it switches between avatar models, one of which is the vehicle. The avatar in use sets the
/// controller's speeds and animation controller; on foot the player moves at 10 m/s and in a vehicle at 15, whatever
/// the avatar says.
class MultiCharacterPlayerController final : public PlayerController {
public:
    static constexpr float low_character_speed = 10.0f;   ///< metres per second, on foot
    static constexpr float high_character_speed = 15.0f;  ///< metres per second, in a vehicle

    std::vector<eng::Ref<Character>> characters;                      ///< every avatar under the player
    MultiCharacterType testCharacterType = MultiCharacterType::None;  ///< for the switch tool

    template <class V>
    void Describe(V& v)
    {
        DescribePlayer(v);
        v("currentCharacter", currentCharacter_);
        v("characters", characters);
        v("testCharacterType", testCharacterType);
    }

    bool InVehicle() const { return inVehicle_; }
    /// Boards the vehicle avatar or goes back to the Main one, then moves at the vehicle or the on-foot speed.
    void SetInVehicle(bool inVehicle);

    /// Makes every avatar of the type current and shows exactly those. False when there is none of the type (logged)
    /// or the current avatar already is of it; then nothing changes.
    bool TryChangeCharacter(MultiCharacterType type);
    /// Logs "Could Not Find Character with type <name>" when no avatar has the type.
    bool CanChangeCharacterTo(MultiCharacterType type) const;
    /// The avatar becomes current: its speeds and animation controller become the player's, and the tool-strike
    /// listeners on the player move to its animation controller.
    void ChangeCharacter(Character& avatar);
    /// Switches to `testCharacterType`.
    void ChangeCharacter();
    /// The on-foot or the vehicle speed, by InVehicle.
    void SetNewSpeed();

protected:
    void CharacterStarted() override;

private:
    bool inVehicle_ = false;
};

#pragma once

#include "game/player/characters/ArcadeIdleCharacterMotor.h"

namespace eng {
class Engine;
}

/// The player's motor: the joystick motor, at half speed while the animator's "Gathering" is set.
class ArcadeIdlePlayerMotor : public ArcadeIdleCharacterMotor {
public:
    static constexpr const char* kGatheringParameter = "Gathering";
    static constexpr float kGatheringSpeedFactor = 0.5f;

    /// The character this motor drives in the scene, inactive ones included; null when the scene has no player.
    static AICharacterController* FindPlayer(eng::Engine& engine);

protected:
    void UpdateAnimator() override;
    void UpdateMovement() override;

private:
    bool Gathering() const;
};

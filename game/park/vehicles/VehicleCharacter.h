#pragma once

#include "game/player/characters/Character.h"

/// The player's avatar while riding a vehicle: how long one ride lasts.
class VehicleCharacter final : public Character {
public:
    static constexpr float kDefaultRideSeconds = 60.0f;

    float timeInSeconds = kDefaultRideSeconds;  ///< seconds of wall-clock time per ride

    template <class V>
    void Describe(V& v)
    {
        Character::Describe(v);
        v("timeInSeconds", timeInSeconds);
    }

    float TimeInSeconds() const { return timeInSeconds; }
};

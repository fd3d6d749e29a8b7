/*
 * Advances one angle by frame time while the ride plays and writes it as the whole local rotation,
 * so a stopped part holds its pose and resumes from there.
 */
#include "game/park/rides/AttractionRotor.h"

#include "engine/scene/Engine.h"
#include "game/park/rides/AttractionController.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

void AttractionRotor::OnUpdate()
{
    const AttractionController* ride = attraction.Get();
    if (ride == nullptr || !ride->IsPlaying()) {
        return;
    }
    // Wrapping keeps the float small and precise: 350 plus 20 gives 10.
    angle_ = std::fmod(angle_ + degreesPerSecond * GetEngine().GetTime().DeltaTime(), 360.0f);
    GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(angle_), glm::vec3(0.0f, 1.0f, 0.0f)));
}

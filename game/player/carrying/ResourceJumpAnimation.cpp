/*
 * Hands the whole flight to JumpIntoTarget with this strategy's settings and returns its promise,
 * which the generator waits for before resolving the flight.
 */
#include "game/player/carrying/ResourceJumpAnimation.h"

#include "game/player/carrying/ResourceGeneratorAnimationData.h"

eng::Promise<> ResourceJumpAnimation::Animate(ResourceGenerator& generator,
                                              const std::shared_ptr<ResourceGeneratorAnimationData>& data)
{
    return JumpIntoTarget(generator, *data, kType, {.ease = ease, .duration = duration, .jumpPower = jumpPower});
}

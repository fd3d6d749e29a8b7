/*
 * Shares JumpIntoTarget with the plain jump, adding the shrink and a jitter source passed by
 * address, so its sequence continues from flight to flight.
 */
#include "game/player/carrying/ResourceSpendAnimation.h"

#include "game/player/carrying/ResourceGeneratorAnimationData.h"

eng::Promise<> ResourceSpendAnimation::Animate(ResourceGenerator& generator,
                                               const std::shared_ptr<ResourceGeneratorAnimationData>& data)
{
    return JumpIntoTarget(
        generator, *data, kType,
        {.ease = ease, .duration = duration, .jumpPower = jumpPower, .jitter = &random_, .shrink = true});
}

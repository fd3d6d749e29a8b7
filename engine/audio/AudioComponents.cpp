/*
 * Makes AudioSource known to the component registry, so that authored data can use it.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"

namespace eng {

void RegisterAudioComponents(data::ComponentRegistry& registry)
{
    registry.Register<AudioSource>();
}

}  // namespace eng

/*
 * Fills the registry it is given with the engine's audio components first and the game's sound
 * components after them. Registration is by type through a template, so the full definition of
 * every component named here has to be included above, and a new sound component needs both its
 * header and its own line in the list. PlaySoundOn is absent because only the classes derived from
 * it are registered here.
 */
#include "game/framework/audio/SoundComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/ObjectReference.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/framework/audio/LoadAndCompleteSoundController.h"
#include "game/framework/audio/PlaySoundOnBroken.h"
#include "game/framework/audio/PlaySoundOnClick.h"
#include "game/framework/audio/PlaySoundOnGatherableHit.h"
#include "game/framework/audio/PlaySoundOnToggle.h"
#include "game/framework/audio/PlaySoundOnUnlock.h"
#include "game/framework/audio/PlaySoundOnUpgrade.h"
#include "game/framework/audio/SoundManager.h"
#include "game/framework/audio/TempSoundController.h"
#include "game/framework/audio/ToggleAudio.h"
#include "game/framework/audio/VolumeSlider.h"

void RegisterSoundComponents(eng::data::ComponentRegistry& registry)
{
    eng::RegisterAudioComponents(registry);
    registry.Register<SoundManager>();
    registry.Register<TempSoundController>();
    registry.Register<LoadAndCompleteSoundController>();
    registry.Register<PlaySoundOnClick>();
    registry.Register<PlaySoundOnToggle>();
    registry.Register<PlaySoundOnGatherableHit>();
    registry.Register<PlaySoundOnUnlock>();
    registry.Register<PlaySoundOnUpgrade>();
    registry.Register<PlaySoundOnBroken>();
    registry.Register<VolumeSlider>();
    registry.Register<ToggleAudio>();
}

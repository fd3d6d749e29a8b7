/*
 * Ties the clip to the ride's breakdown event, listening only while the component is enabled.
 */
#include "game/framework/audio/PlaySoundOnBroken.h"

#include "engine/scene/GameObject.h"
#include "game/park/rides/AttractionController.h"

void PlaySoundOnBroken::OnCreate()
{
    // An authored ride wins; the lookup only fills an empty reference.
    if (attraction.Get() == nullptr) {
        attraction = GetGameObject().GetComponent<AttractionController>();
    }
}

void PlaySoundOnBroken::OnEnable()
{
    if (AttractionController* ride = attraction.Get()) {
        broken_ = ride->OnAttractionBroken().Connect([this](AttractionController&) { PlaySoundEffect(); });
    }
}

void PlaySoundOnBroken::OnDisable()
{
    broken_.Reset();
}

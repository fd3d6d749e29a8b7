/*
 * Plays a gatherable's hit sound, varying the pitch after the first hit. The first hit gets a
 * temporary source from the sound manager, and later hits reuse it with a pitch from the shared
 * generator.
 */
#include "game/framework/audio/PlaySoundOnGatherableHit.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "game/framework/audio/SoundManager.h"
#include "game/framework/util/RandomNumberGenerator.h"
#include "game/player/carrying/GatherableBaseController.h"

void PlaySoundOnGatherableHit::OnCreate()
{
    if (gatherable.Get() == nullptr) {
        gatherable = GetGameObject().GetComponent<GatherableBaseController>();
    }
}

void PlaySoundOnGatherableHit::OnEnable()
{
    if (GatherableBaseController* node = gatherable.Get()) {
        hit_ = node->OnGatherableHit().Connect([this] { HandleGatherableHit(); });
    }
}

void PlaySoundOnGatherableHit::OnDisable()
{
    // Only the connection is dropped: after re-enabling, the next hit still counts as a later one.
    hit_.Reset();
}

RandomNumberGenerator& PlaySoundOnGatherableHit::SharedGenerator(eng::Engine& engine)
{
    if (RandomNumberGenerator* existing = engine.FindService<RandomNumberGenerator>()) {
        return *existing;
    }
    auto made = std::make_shared<RandomNumberGenerator>(engine.TickSeed());
    // The engine shares ownership, which keeps the returned reference valid after `made` goes out
    // of scope.
    engine.SetService(made);
    return *made;
}

void PlaySoundOnGatherableHit::HandleGatherableHit()
{
    if (clip_ == nullptr) {
        return;
    }
    if (!firstHitDone_) {
        // Set before the manager is looked up, so a first hit without one is not retried.
        firstHitDone_ = true;
        if (SoundManager* sound = SoundManager::Instance()) {
            audioSource_ = sound->StartTempSound(clip_, GetGameObject());
        }
        return;
    }
    // Drawn before the source check; moving it below would make the shared sequence depend on
    // whether a source exists.
    const float pitch = SharedGenerator(GetEngine()).GetRandomFloat(frequency.x, frequency.y);
    eng::AudioSource* source = audioSource_.Get();
    if (source == nullptr) {
        return;
    }
    source->pitch = pitch;
    source->PlayOneShot(clip_);
}

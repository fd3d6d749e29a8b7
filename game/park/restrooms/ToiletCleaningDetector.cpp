/*
 * Runs the timed cleaning of a rest room on top of TimerInteractionController. The start of an
 * interaction picks the duration for whoever is cleaning, OnInteraction keeps the player's sound
 * in step with standing still, and the timeout shows the effect and emits the signal on which
 * ToiletController makes the room clean again. ShowEffect is shared with the mess's fee generator.
 */
#include "game/park/restrooms/ToiletCleaningDetector.h"

#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/park/workers/CleaningWorker.h"
#include "game/park/workers/WorkerManager.h"
#include "game/player/characters/PlayerController.h"
#include "game/player/interaction/InteractionActor.h"

namespace {

constexpr float kEffectSeconds = 3.0f;

}  // namespace

void ShowEffect(eng::Component& owner, const std::string& effectTemplate, eng::Transform* parent,
                const glm::vec3& position)
{
    auto* loader = owner.GetEngine().FindService<eng::data::SceneLoader>();
    if (effectTemplate.empty() || loader == nullptr) {
        return;
    }
    eng::GameObject* made = loader->Instantiate(owner.GetEngine(), effectTemplate, parent);
    if (made == nullptr) {
        return;  // the loader has said why
    }
    made->GetTransform().SetPosition(position);
    made->SetActive(true);
    owner.GetEngine().Destroy(*made, kEffectSeconds);
}

bool ToiletCleaningDetector::ActorIsPlayer() const
{
    const InteractionActor* actor = CurrentActor();
    return actor != nullptr && actor->GetGameObject().GetComponent<PlayerController>() != nullptr;
}

void ToiletCleaningDetector::OnInteractionBegin()
{
    TimerInteractionController::OnInteractionBegin();
    // A worker's turn overwrites `timeout`, so the player's turn puts back the value OnAreaStart
    // stored: with 2 authored and a worker's 5, the area goes from 2 to 5 and back to 2. An actor
    // that is neither leaves it as it was.
    if (ActorIsPlayer()) {
        timeout = originalTimeout_;
        return;
    }
    const InteractionActor* actor = CurrentActor();
    const WorkerManager* staff = WorkerManager::Instance();
    if (actor != nullptr && staff != nullptr && actor->GetGameObject().GetComponent<CleaningWorker>() != nullptr) {
        timeout = staff->GetCurrentActionSpeed();
    }
}

void ToiletCleaningDetector::OnInteraction()
{
    if (LoadAndCompleteSoundController* sound = soundController.Get(); sound != nullptr && ActorIsPlayer()) {
        if (HasStopped()) {
            sound->StartSound();
        } else {
            sound->EndSound();
        }
    }
    TimerInteractionController::OnInteraction();
}

void ToiletCleaningDetector::OnInteractionEnd()
{
    if (LoadAndCompleteSoundController* sound = soundController.Get(); sound != nullptr && ActorIsPlayer()) {
        sound->EndSound();
    }
    TimerInteractionController::OnInteractionEnd();
}

void ToiletCleaningDetector::OnTimeout()
{
    TimerInteractionController::OnTimeout();
    if (LoadAndCompleteSoundController* sound = soundController.Get(); sound != nullptr && ActorIsPlayer()) {
        sound->CompleteSound();
    }
    // The effect hangs on the area's parent because the signal emitted below makes
    // ToiletController switch this object off, and a child would vanish with it.
    eng::Transform* parent = GetTransform().Parent();
    ShowEffect(*this, cleanVFX, parent, GetTransform().Position());
    onToiletCleaned_.Emit();
}

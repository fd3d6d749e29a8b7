/*
 * Runs the cleaning of a mess by whichever actor stands at it, a player or a cleaning worker.
 * While the interaction lasts, each step decides whether work goes on, shrinks the visual and
 * keeps the player's mop and sound in line with that; the time-out then finishes the job. A
 * worker's mess is destroyed at once, a player's after the reward has been paid out. The mess is
 * listed with the toilet manager from creation to destruction.
 */
#include "game/park/restrooms/PukeController.h"

#include "engine/scene/Engine.h"
#include "game/framework/stage/GameManager.h"
#include "game/park/restrooms/PukeMoneyGenerator.h"
#include "game/park/restrooms/ToiletCleaningDetector.h"
#include "game/park/restrooms/ToiletManager.h"
#include "game/park/rides/AttractionController.h"
#include "game/park/workers/CleaningWorker.h"
#include "game/park/workers/WorkerManager.h"
#include "game/player/characters/Character.h"
#include "game/player/characters/PlayerController.h"
#include "game/player/interaction/InteractionActor.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

void PukeController::OnCreate()
{
    TimerInteractionController::OnCreate();
    if (ToiletManager* manager = ToiletManager::Instance()) {
        manager->AddPuke(*this);
    }
}

void PukeController::OnDestroy()
{
    PutMopAway();
    // The mop, the worker's cleaning flag and the sound are all reached through the current actor,
    // so they are released here as well, for a mess destroyed in the middle of an interaction.
    if (CleaningWorker* cleaner = ActorCleaner()) {
        cleaner->Cleaning(false);
    }
    if (LoadAndCompleteSoundController* sound = soundController.Get(); sound != nullptr && ActorPlayer() != nullptr) {
        sound->EndSound();
    }
    if (ToiletManager* manager = ToiletManager::Instance()) {
        manager->RemovePuke(*this);
    }
    TimerInteractionController::OnDestroy();
}

PlayerController* PukeController::ActorPlayer() const
{
    const InteractionActor* actor = CurrentActor();
    return actor != nullptr ? actor->GetGameObject().GetComponent<PlayerController>() : nullptr;
}

CleaningWorker* PukeController::ActorCleaner() const
{
    const InteractionActor* actor = CurrentActor();
    return actor != nullptr ? actor->GetGameObject().GetComponent<CleaningWorker>() : nullptr;
}

void PukeController::OnInteractionBegin()
{
    TimerInteractionController::OnInteractionBegin();
    if (CleaningWorker* cleaner = ActorCleaner()) {
        if (const WorkerManager* staff = WorkerManager::Instance()) {
            // A worker's pace replaces the configured timeout; without a worker manager the
            // timeout stays as it is.
            timeout = staff->GetCurrentActionSpeed();
        }
        cleaner->Cleaning(true);
    }
}

void PukeController::PutMopAway() const
{
    const PlayerController* player = ActorPlayer();
    if (Character* avatar = player != nullptr ? player->CurrentCharacter() : nullptr;
        avatar != nullptr && avatar->CurrentTool() != ToolType::None) {
        avatar->TryChangeTool(ToolType::None);
    }
}

bool PukeController::ActivateProgressBar() const
{
    return TimerInteractionController::ActivateProgressBar() && ActorPlayer() != nullptr;
}

// More than a query: for a player it also takes out the mop or puts it away, so calling it changes
// the character's tool. A worker needs neither the right position nor a standstill, just a mess
// not cleaned yet.
bool PukeController::CanTimeInteract()
{
    if (ActorCleaner() != nullptr) {
        return !cleaned_;
    }
    PlayerController* player = ActorPlayer();
    if (player == nullptr || cleaned_) {
        return false;
    }
    glm::vec3 toPlayer = player->GetTransform().Position() - GetTransform().Position();
    const float length = glm::length(toPlayer);
    // A player exactly on the mess has no direction; the zero vector avoids a division by zero and
    // gives a dot product of 0.
    toPlayer = length > 0.0f ? toPlayer / length : glm::vec3(0.0f);
    const glm::vec3 forward = GetTransform().InverseTransformDirection(glm::vec3(0.0f, 0.0f, 1.0f));
    Character* avatar = player->CurrentCharacter();
    // The absolute value accepts both sides of the axis: with a dotValue of 0.5, a dot product of
    // -0.8 passes as 0.8 does, while 0.3 fails and the mop goes away.
    if (std::abs(glm::dot(forward, toPlayer)) > dotValue && !player->IsMoving()) {
        if (avatar != nullptr && avatar->CurrentTool() != ToolType::Mop) {
            avatar->TryChangeTool(ToolType::Mop);
        }
        return HasStopped();
    }
    PutMopAway();
    return false;
}

void PukeController::OnInteraction()
{
    const bool working = CanTimeInteract();
    if (LoadAndCompleteSoundController* sound = soundController.Get(); sound != nullptr && ActorPlayer() != nullptr) {
        working ? sound->StartSound() : sound->EndSound();
    }
    if (working) {
        if (eng::GameObject* visual = content.Get()) {
            // At 1 second of a 4 second timeout done is 0.25, so the scale is 1 - 0.25 * kShrink.
            // The cap stops the shrinking at full time, and a timeout of zero counts as done. The
            // result replaces the visual's local scale rather than multiplying it.
            const float done = Timeout() > 0.0f ? std::min(Timer() / Timeout(), 1.0f) : 1.0f;
            visual->GetTransform().SetLocalScale(glm::vec3(1.0f - kShrink * done));
        }
    }
    TimerInteractionController::OnInteraction();
}

void PukeController::OnInteractionEnd()
{
    PutMopAway();
    if (CleaningWorker* cleaner = ActorCleaner()) {
        cleaner->Cleaning(false);
    }
    if (LoadAndCompleteSoundController* sound = soundController.Get(); sound != nullptr && ActorPlayer() != nullptr) {
        sound->EndSound();
    }
    TimerInteractionController::OnInteractionEnd();
}

void PukeController::OnTimeout()
{
    TimerInteractionController::OnTimeout();
    // The ride is told first, before the actor is looked at, so it hears of the cleaning whoever
    // did it.
    if (AttractionController* ride = attractionController.Get()) {
        ride->RaisePukeCleaned();
    }
    if (CleaningWorker* cleaner = ActorCleaner()) {
        // A worker earns nothing: the mess goes with its clean effect.
        cleaned_ = true;
        interactable = false;
        if (eng::GameObject* visual = content.Get()) {
            visual->SetActive(false);
            ShowEffect(*this, cleanVFX, &GetTransform(), visual->GetTransform().Position());
        }
        GetEngine().Destroy(GetGameObject());
        cleaner->Cleaning(false);
        return;
    }
    PlayerController* player = ActorPlayer();
    if (player == nullptr) {
        return;
    }
    PutMopAway();
    // The object outlives this call while the reward is on its way; the flag makes CanTimeInteract
    // refuse in the meantime, so the same mess is not worked on again.
    cleaned_ = true;
    interactable = false;
    if (eng::GameObject* visual = content.Get()) {
        visual->SetActive(false);
        ShowEffect(*this, cleanVFX, &GetTransform(), visual->GetTransform().Position());
    }
    if (LoadAndCompleteSoundController* sound = soundController.Get()) {
        sound->CompleteSound();
    }
    // The fee goes to the park's player; the mess goes once all of it has landed, so none of it is lost on the way.
    const GameManager* game = GameManager::Instance();
    PlayerController* paid = game != nullptr && game->Player() != nullptr ? game->Player() : player;
    // The callback may run later, so it holds a reference and looks the object up again instead of
    // keeping a raw pointer; if the mess is already gone it does nothing.
    eng::Ref<eng::GameObject> mess(&GetGameObject());
    auto gone = [mess] {
        if (eng::GameObject* object = mess.Get()) {
            object->GetEngine().Destroy(*object);
        }
    };
    if (PukeMoneyGenerator* reward = pukeResourceGenerator.Get()) {
        reward->GeneratePukeReward(paid, gone);
    } else {
        // With no reward generator there is no payment to wait for, so the mess is destroyed right
        // away.
        gone();
    }
}

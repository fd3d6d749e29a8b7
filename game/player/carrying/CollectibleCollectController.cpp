/*
 * Turns the announcements of a sensor into collected blocks. An intent that passes the room and
 * kind checks is answered with the sensor's Collect, which marks the pick-up and comes back here
 * as a collect event; that event runs the checks again and then takes one of three paths, chosen
 * by the behaviour. Landing callbacks may run long after the call that made them, so they capture
 * weak references and, where needed, a copy of the credit flag, but not this component.
 */
#include "game/player/carrying/CollectibleCollectController.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/framework/audio/HapticsManager.h"
#include "game/framework/audio/SoundManager.h"
#include "game/player/carrying/CollectibleController.h"
#include "game/player/carrying/CollectibleTriggerController.h"
#include "game/player/carrying/ResourceAnimationExtensions.h"
#include "game/player/carrying/ResourceController.h"
#include "game/player/carrying/ResourceGenerator.h"
#include "game/player/carrying/ResourceStackController.h"

#include <algorithm>

namespace {

/// The object of a temporary source playing `clip` (the coin sound when empty) under the sound manager; it belongs to
/// the caller. Null without a sound manager or a usable clip.
eng::Ref<eng::GameObject> StartCollectSound(eng::Engine& engine, const std::string& clip)
{
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) {
        return {};
    }
    std::shared_ptr<const eng::AudioClip> audio = sound->CoinSound();
    // A named clip replaces the coin sound. One that cannot be found gives a warning and silence;
    // it does not fall back to the coin sound.
    if (!clip.empty()) {
        std::string why;
        audio = eng::AudioClipsOf(engine).Find(clip, why);
        if (audio == nullptr) {
            eng::log::Warn("[CollectibleCollectController] the collect sound \"{}\" cannot be played: {}", clip, why);
            return {};
        }
    }
    eng::AudioSource* source = sound->StartTempSound(std::move(audio));
    return source != nullptr ? eng::Ref<eng::GameObject>(&source->GetGameObject()) : eng::Ref<eng::GameObject>();
}

// Does nothing once the pick-up is gone, so a callback that runs for several pieces may call it
// each time.
void DestroyObjectOf(const eng::Ref<CollectibleController>& collectible)
{
    if (CollectibleController* pickUp = collectible.Get()) {
        pickUp->GetEngine().Destroy(pickUp->GetGameObject());
    }
}

}  // namespace

void CollectibleCollectController::OnEnable()
{
    CollectibleTriggerController* sensor = trigger.Get();
    if (sensor == nullptr) {
        return;
    }
    // Both handlers capture this component, so their connections may last only while it is
    // enabled; OnDisable drops them.
    intent_ =
        sensor->OnCollectIntent().Connect([this](CollectibleTriggerController& from, const CollectEventArgs& args) {
            if (args.collectible != nullptr && CanCollect(*args.collectible)) {
                from.Collect(*args.collectible);
            }
        });
    // The sensor's event reaches each collector connected to it, including one that refused the
    // intent, so the checks are needed here as well.
    collect_ = sensor->OnCollect().Connect([this](CollectibleTriggerController&, const CollectEventArgs& args) {
        if (args.collectible != nullptr && CanCollect(*args.collectible)) {
            TryCollect(*args.collectible);
        }
    });
}

void CollectibleCollectController::OnDisable()
{
    intent_.Reset();
    collect_.Reset();
}

bool CollectibleCollectController::CanCollect() const
{
    if (behaviour != CollectBehaviourType::Stack) {
        return true;
    }
    // One free place is enough whatever the block's amount, and a missing stack counts as full.
    ResourceStackController* target = stack.Get();
    return target != nullptr && target->CanFit(1);
}

bool CollectibleCollectController::CanCollect(const CollectibleController& collectible) const
{
    if (!CanCollect()) {
        return false;
    }
    if (resourceTypes.empty()) {
        return true;
    }
    // Kinds are compared by address, so the list must hold the same shared object the block points
    // to. With only A listed, Allow takes A alone and Deny takes all but A. A pick-up without a
    // block or kind has a null kind, which never counts as listed: Allow refuses it and Deny
    // admits it.
    const ResourceController* block = collectible.resource.Get();
    const ResourceType* kind = block != nullptr ? block->resourceType.get() : nullptr;
    const bool listed = std::any_of(resourceTypes.begin(), resourceTypes.end(),
                                    [kind](const auto& type) { return type != nullptr && type.get() == kind; });
    return policy == CollectPolicy::Allow ? listed : !listed;
}

// True means the pick-up was handed to one of the three paths, not that a block has landed or been
// credited. The collected flag is not checked, because on the event path it is already set by the
// time this runs.
bool CollectibleCollectController::TryCollect(CollectibleController& collectible)
{
    // Another collector on the same sensor may have taken it within this announcement already.
    if (collectible.IsDestroyed() || !CanCollect(collectible)) {
        return false;
    }
    switch (behaviour) {
        case CollectBehaviourType::Collect:
            CollectToStack(collectible);
            break;
        case CollectBehaviourType::Generate:
            GenerateFrom(collectible);
            break;
        case CollectBehaviourType::Stack:
            MoveOntoStack(collectible);
            break;
    }
    return true;
}

// Destroys the pick-up's object at once and lets its block fly on alone. Without a block only the
// haptics are left to do; without a stack there is no flight and the block lands on the spot.
void CollectibleCollectController::CollectToStack(CollectibleController& collectible)
{
    ResourceController* block = collectible.resource.Get();
    if (block != nullptr) {
        // Freed before the pick-up's object is destroyed, since a block still parented under it
        // would go with it.
        block->GetTransform().SetParent(nullptr, true);
    }
    GetEngine().Destroy(collectible.GetGameObject());
    if (useHaptics) {
        if (HapticsManager* haptics = HapticsManager::Instance()) {
            haptics->Light();
        }
    }
    if (block == nullptr) {
        return;
    }
    const eng::Ref<ResourceController> flying(block);
    const bool credit = addToCurrency;
    const eng::Ref<eng::GameObject> sound =
        useSound ? StartCollectSound(GetEngine(), clip) : eng::Ref<eng::GameObject>();
    // Shared by the flight's end and the case without a stack. With credit the amount is paid
    // before the block is destroyed; without credit landing only ends the sound and leaves the
    // block as it is.
    auto land = [flying, credit, sound] {
        if (eng::GameObject* source = sound.Get()) {
            source->GetEngine().Destroy(*source);
        }
        ResourceController* landed = flying.Get();
        if (landed == nullptr || !credit) {
            return;
        }
        landed->AddToCurrency();
        landed->GetEngine().Destroy(landed->GetGameObject());
    };
    ResourceStackController* target = stack.Get();
    if (target == nullptr) {
        land();
        return;
    }
    // The scale runs from 1 to 0 over the 1.2 seconds, so the block has shrunk away by the time it
    // arrives.
    eng::Sequence flight = ResourceAnimationExtensions::AnimateCollectCurrency(
        block->ContentTransform(), block->GetTransform(), &target->GetTransform(), kCollectFlightDuration, 1.0f, 0.0f,
        true, true);
    flight.SetLink(*block);
    flight.OnComplete(land);
}

// Addresses pieces rather than the block itself: the total is cloned before the generator receives
// the block, and the pick-up's object stays until a piece reports back. The credit, haptics and
// sound settings play no part on this path.
void CollectibleCollectController::GenerateFrom(CollectibleController& collectible)
{
    ResourceGenerator* regenerator = generator.Get();
    ResourceController* block = collectible.resource.Get();
    const eng::Ref<CollectibleController> pickUp(&collectible);
    if (regenerator == nullptr || block == nullptr) {
        DestroyObjectOf(pickUp);
        return;
    }
    IdleFramework::CurrencyAmount total = block->Amount().Clone();
    regenerator->Resource(block);
    regenerator->Generate(total, [pickUp](ResourceController&) { DestroyObjectOf(pickUp); });
}

// Keeps the pick-up's object until the move is over. With credit the block only visits the stack:
// it is removed, paid out and destroyed on landing. Without credit it stays on the stack as cargo
// and just the pick-up's object goes.
void CollectibleCollectController::MoveOntoStack(CollectibleController& collectible)
{
    ResourceController* block = collectible.resource.Get();
    ResourceStackController* target = stack.Get();
    const eng::Ref<CollectibleController> pickUp(&collectible);
    if (block == nullptr || target == nullptr) {
        DestroyObjectOf(pickUp);
        return;
    }
    const eng::Ref<ResourceController> moving(block);
    const eng::Ref<ResourceStackController> into(target);
    const bool credit = addToCurrency;
    eng::Sequence move = ResourceAnimationExtensions::AnimateMoveToStack(*block, *target, kStackMoveDuration);
    move.OnComplete([moving, into, pickUp, credit] {
        ResourceController* landed = moving.Get();
        if (landed != nullptr && credit) {
            // Off the stack before it goes, so the stack keeps no dead entry filling its room.
            if (ResourceStackController* held = into.Get()) {
                held->Remove(*landed);
            }
            landed->AddToCurrency();
            landed->GetEngine().Destroy(landed->GetGameObject());
        }
        DestroyObjectOf(pickUp);
    });
}

/*
 * Drives a zone from its first payment until its ride may be bought, and saves how far it got.
 * Payment signals from the zone's unlockable move it from Locked through Loading to
 * ReadyForScavenge; the first hit on a node makes it Scavenging, and used-up nodes make it
 * Unlocked. That last state is separate from the zone's own unlockable, which opens after payment,
 * through the animation if there is one. Signals are connected in OnEnable and dropped in
 * OnDisable.
 */
#include "game/park/zones/ZoneController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntityData.h"
#include "game/framework/stage/GameManager.h"
#include "game/park/zones/ZoneAnimatorController.h"
#include "game/park/zones/ZoneResourcesController.h"
#include "game/player/carrying/GatherableBaseController.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "game/progression/unlocks/UnlockableUIController.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/CustomEventsID.h"

namespace {

constexpr const char* kStarted = "started";
constexpr const char* kCompleted = "completed";

}  // namespace

void ZoneController::OnCreate()
{
    EntitySaveSystem::SaveManager::AddListener(*this);
    if (zoneAnimator.Get() == nullptr) {
        zoneAnimator = GetGameObject().GetComponentInChildren<ZoneAnimatorController>(true);
    }
}

bool ZoneController::Unlocked() const
{
    const UnlockableController* own = unlockable.Get();
    return own != nullptr && own->Unlocked();
}

// Tells whether the ride may be bought, not whether it has been. A zone without a ride is never
// completed by this test.
bool ZoneController::Completed() const
{
    const UnlockableController* ride = attractionUnlockable.Get();
    return ride != nullptr && ride->IsUnlockable();
}

// An empty ID counts as none, and the object's name stands in; renaming such an object changes the
// id its events carry.
std::string ZoneController::AnalyticsId() const
{
    if (const auto* id = GetGameObject().GetComponent<CustomEventsID>(); id != nullptr && !id->ID().empty()) {
        return id->ID();
    }
    return GetGameObject().Name();
}

void ZoneController::OnEnable()
{
    if (ZoneResourcesController* resources = zoneResources.Get()) {
        resourceInit_ = resources->OnResourceInit().Connect([this] { ResourcesMade(); });
    }
    if (UnlockableController* own = unlockable.Get()) {
        unlock_ = own->OnUnlock().Connect([this](UnlockableController& sender) { Unlocked(sender); });
        costPaid_ = own->OnCostPaid().Connect([this](UnlockableController&) { CostPaid(); });
        spend_ = own->OnSpend().Connect([this](UnlockableController&, const CurrencyAmountEventArgs&) { Spent(); });
        if (GameManager* game = GameManager::Instance()) {
            game->AddUnlockEvent(own);
            // Remembers which unlockable was handed to the game manager, so that OnDisable takes
            // back that same one even if the field has changed since.
            missionUnlockable_ = own;
        }
    }
    if (ZoneAnimatorController* animator = zoneAnimator.Get()) {
        animation_ = animator->OnZoneUnlockAnimation().Connect([this] { UnlockAnimationDone(); });
    }
}

void ZoneController::OnDisable()
{
    resourceInit_.Reset();
    unlock_.Reset();
    costPaid_.Reset();
    spend_.Reset();
    animation_.Reset();
    nodes_.clear();
    if (UnlockableController* handed = missionUnlockable_.Get()) {
        if (GameManager* game = GameManager::Instance()) {
            game->RemoveUnlockEvent(handed);
        }
    }
    missionUnlockable_.Reset();
}

// The check comes first because it may move the state to Unlocked; the state is read after it, so
// nodes are then unloaded instead of placed.
void ZoneController::OnStart()
{
    CheckIfRideIsUnlockable();
    TryInitResources(zoneState);
}

void ZoneController::TryInitResources(ZoneState state)
{
    ZoneResourcesController* resources = zoneResources.Get();
    if (resources == nullptr) {
        return;
    }
    // Nodes that already exist are not loaded or placed a second time. Unlocked is let through
    // because it has to remove them.
    if (state != ZoneState::Unlocked && !resources->Gatherables().empty()) {
        return;
    }
    switch (state) {
        case ZoneState::Locked:
            return;
        case ZoneState::Loading:
            // Only read while the zone is partly paid: its nodes are placed once it is paid.
            resources->LoadResourcesAsync();
            return;
        case ZoneState::ReadyForScavenge:
        case ZoneState::Scavenging:
            resources->InitResources();
            return;
        case ZoneState::Unlocked:
            resources->UnloadResources();
            return;
    }
}

void ZoneController::Spent()
{
    if (zoneState != ZoneState::Locked) {
        return;  // the first payment starts the read; a paid zone does not fall back to loading
    }
    SetState(ZoneState::Loading);
    TryInitResources(ZoneState::Loading);
}

void ZoneController::CostPaid()
{
    // Locked is accepted as well, for a payment that completes before any spend was noticed. A
    // zone that is further along keeps its state.
    if (zoneState == ZoneState::Locked || zoneState == ZoneState::Loading) {
        SetState(ZoneState::ReadyForScavenge);
    }
    TryInitResources(zoneState);
    // With an animator the unlock waits for the clip's event, which arrives in
    // UnlockAnimationDone; without one it has to happen here, or the zone would stay closed.
    if (ZoneAnimatorController* animator = zoneAnimator.Get(); animator != nullptr && animator->Animator()) {
        animator->Animator()->SetTrigger("Unlock");
        if (auto* label = GetGameObject().GetComponentInChildren<UnlockableUIController>(true)) {
            label->GetGameObject().SetActive(false);
        }
    } else if (UnlockableController* own = unlockable.Get()) {
        own->Unlock();
    }
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

void ZoneController::UnlockAnimationDone()
{
    if (UnlockableController* own = unlockable.Get()) {
        own->Unlock();
    }
}

void ZoneController::Unlocked(UnlockableController& /*unlockable*/)
{
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->UnlockCustomEvent(AnalyticsId());
    }
}

// Connects to the nodes of the latest batch; connections to an earlier batch are dropped first.
// The closing check covers nodes that are already used up when they appear and so may raise no
// further signal.
void ZoneController::ResourcesMade()
{
    nodes_.clear();
    if (ZoneResourcesController* resources = zoneResources.Get()) {
        for (const auto& ref : resources->Gatherables()) {
            GatherableBaseController* node = ref.Get();
            if (node == nullptr) {
                continue;
            }
            nodes_.push_back(node->OnGatherableHit().Connect([this] { SendScavengingEvent(); }));
            nodes_.push_back(node->OnGatherableDespawn().Connect([this] { CheckIfRideIsUnlockable(); }));
            nodes_.push_back(node->OnGatherableResourceCollected().Connect([this] { CheckIfRideIsUnlockable(); }));
        }
    }
    CheckIfRideIsUnlockable();
}

void ZoneController::SendScavengingEvent()
{
    // Only the first hit passes: it changes the state, so later hits stop here and "started" is
    // sent once. A zone loaded in mid-scavenging is ready again, and its next hit reports anew.
    if (zoneState != ZoneState::ReadyForScavenge) {
        return;
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->ScavengingStepCustomEvent(kStarted, AnalyticsId());
    }
    SetState(ZoneState::Scavenging);
}

// Runs at start and after each node is collected or despawns. When the last node goes while
// Scavenging, the ride becomes unlockable, "completed" is sent and the state turns Unlocked; a
// further signal from that node then changes no state and sends no event. A ride already bought
// ends the check at once.
void ZoneController::CheckIfRideIsUnlockable()
{
    UnlockableController* ride = attractionUnlockable.Get();
    if (ride != nullptr && ride->Unlocked()) {
        return;
    }
    const ZoneResourcesController* resources = zoneResources.Get();
    // Without a resources controller nothing counts as gathered, so only a zone already Unlocked,
    // such as one loaded from a save, opens its ride.
    const bool gatheredOut = resources != nullptr && resources->CheckIfAllGatherablesAreDepleted();
    if (!gatheredOut && zoneState != ZoneState::Unlocked) {
        if (ride != nullptr) {
            ride->Unlockable(false);
        }
        return;
    }
    if (ride != nullptr) {
        ride->Unlockable(true);
    }
    // Tested before SetState below, which overwrites the state that tells whether scavenging was
    // under way.
    if (zoneState == ZoneState::ReadyForScavenge || zoneState == ZoneState::Scavenging) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
            analytics->ScavengingStepCustomEvent(kCompleted, AnalyticsId());
        }
    }
    if (zoneState != ZoneState::Unlocked) {
        SetState(ZoneState::Unlocked);
    }
}

// State changes during play go through here so that they get saved. LoadSavedState writes the
// field directly, as the value it sets came from the save.
void ZoneController::SetState(ZoneState state)
{
    zoneState = state;
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

void ZoneController::SaveState(EntitySaveSystem::SavedEntityData& saveData)
{
    // Stored as a number, so reordering the enum would change what existing saves mean.
    saveData.SetValue(kZoneStateKey, static_cast<int>(zoneState));
}

void ZoneController::LoadSavedState(EntitySaveSystem::SavedEntityData& saveData)
{
    // A save without the key yields the current state, which leaves the zone as it was. The range
    // is checked before the cast, so a number outside the enum never becomes a state.
    const int stored = saveData.GetValue<int>(kZoneStateKey, static_cast<int>(zoneState));
    if (stored < static_cast<int>(ZoneState::Locked) || stored > static_cast<int>(ZoneState::Unlocked)) {
        eng::log::Warn("[ZoneController] '{}' has no zone state {} in its save: it stays {}", GetGameObject().Name(),
                       stored, eng::data::EnumName(zoneState));
        return;
    }
    // A zone saved in the middle of scavenging comes back ready for it.
    const auto state = static_cast<ZoneState>(stored);
    zoneState = state == ZoneState::Scavenging ? ZoneState::ReadyForScavenge : state;
}

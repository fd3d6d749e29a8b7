/*
 * Keeps a static list of the station unlockables and finds them by resource id. Creation adds a
 * handle and destruction removes it, while lookups filter out entries that are gone or belong to
 * another engine.
 */
#include "game/services/idle_earnings/IdleEarningsUnlockableController.h"

#include "engine/scene/Engine.h"

#include <algorithm>

namespace Bexfield::InternalDevelopment::IdleEarnings::Scripts::Unlockables {

namespace {

/// Listed and usable: not destroyed, and part of the engine that runs now (never a leftover of an earlier one).
IdleEarningsUnlockableController* Live(const eng::Ref<IdleEarningsUnlockableController>& entry)
{
    IdleEarningsUnlockableController* controller = entry.Get();
    // The list is static and can outlast an engine, so a living object alone is not enough.
    if (controller == nullptr || &controller->GetEngine() != eng::Engine::Current()) {
        return nullptr;
    }
    return controller;
}

}  // namespace

void IdleEarningsUnlockableController::OnCreate()
{
    UnlockableController::OnCreate();
    // Clears handles whose objects went away without OnDestroy, so they do not pile up from one
    // engine to the next.
    std::erase_if(controllers_, [](const auto& entry) { return entry.Get() == nullptr; });
    controllers_.emplace_back(this);
}

void IdleEarningsUnlockableController::Unlock()
{
    // Asked before the base class unlocks, since afterwards a first unlock could not be told from
    // a repeated one.
    if (!Unlocked()) {
        unlockedThisRun_ = true;  // before the bought look shows (and the station under it wakes)
    }
    UnlockableController::Unlock();
}

void IdleEarningsUnlockableController::OnDestroy()
{
    std::erase_if(controllers_, [this](const auto& entry) { return entry.Get() == nullptr || entry == this; });
}

std::vector<IdleEarningsUnlockableController*> IdleEarningsUnlockableController::Controllers()
{
    // A separate list lets callers create or destroy stations while they walk it, but its plain
    // pointers should not be kept for later.
    std::vector<IdleEarningsUnlockableController*> live;
    for (const auto& entry : controllers_) {
        if (IdleEarningsUnlockableController* controller = Live(entry)) {
            live.push_back(controller);
        }
    }
    return live;
}

IdleEarningsUnlockableController* IdleEarningsUnlockableController::GetIdleUnlockableControllerById(std::string_view id)
{
    for (const auto& entry : controllers_) {
        IdleEarningsUnlockableController* controller = Live(entry);
        if (controller != nullptr && controller->resourceId == id) {
            return controller;
        }
    }
    return nullptr;
}

}  // namespace Bexfield::InternalDevelopment::IdleEarnings::Scripts::Unlockables

/*
 * Runs a component's lifecycle and passes its routines and timed calls on to the engine. Refresh
 * compares the enabled flag and the object's activity with the live state and calls hooks only for
 * the difference, so repeating it with nothing changed does nothing. Trigger-stay use is
 * remembered per type, so that needless calls can be skipped.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

#include <array>
#include <atomic>

namespace eng {

Component::~Component() = default;

namespace {
// Per component type (its kinds::TypeId): the base OnTriggerStay ran for one, so the type does not override it.
// Types past the end are never known and always called. Shared by every engine: a type's code is the same in all.
std::array<std::atomic<bool>, 2048> g_typeIgnoresStay{};
}  // namespace

void Component::OnTriggerStay(Collider& /*other*/)
{
    if (typeId_ < g_typeIgnoresStay.size()) {
        g_typeIgnoresStay[typeId_].store(true, std::memory_order_relaxed);
    }
}

bool ComponentAccess::TakesTriggerStay(const Component& c)
{
    // Id 0 means no type is set yet, so the hook counts as wanted. A relaxed read that misses a
    // fresh mark costs only another empty call.
    return c.typeId_ == 0 || c.typeId_ >= g_typeIgnoresStay.size() ||
           !g_typeIgnoresStay[c.typeId_].load(std::memory_order_relaxed);
}

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }
Engine& Component::GetEngine() const { return gameObject_->GetEngine(); }

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled || IsDestroyed()) {
        return;
    }
    enabled_ = enabled;
    if (gameObject_ != nullptr) {
        GetEngine().NoteStructureChange();
    }
    Refresh();
}

void Component::Refresh()
{
    // Inside a batch the hooks wait; Refresh has to run again afterwards for them to catch up.
    if (IsDestroyed() || gameObject_ == nullptr || GetEngine().InBatch()) {
        return;
    }
    if (!created_ && gameObject_->ActiveInHierarchy()) {
        // Set before the hook, so that SetEnabled called inside OnCreate cannot run it a second
        // time.
        created_ = true;
        OnCreate();
        if (IsDestroyed()) {
            return;
        }
    }
    // Worked out after OnCreate, which may have disabled the component or its object.
    const bool shouldLive = created_ && enabled_ && gameObject_->ActiveInHierarchy();
    if (shouldLive && !live_) {
        live_ = true;
        GetEngine().ReturnToHooks(*this);
        if (!started_) {
            GetEngine().QueueStart(*this);
        }
        OnEnable();
    } else if (!shouldLive && live_) {
        StopAllRoutines();
        // Cleared before the hook, so StartRoutine inside OnDisable returns an empty handle and
        // leaves nothing running.
        live_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!live_) {
        // As on a device: an inactive behaviour cannot start routines.
        return {};
    }
    return GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetEngine().Routines().Stop(handle); }
void Component::StopAllRoutines() { GetEngine().Routines().StopAll(*this); }

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> call)
{
    // Unlike StartRoutine this does not check live_, so a disabled component can still schedule
    // calls.
    GetEngine().Routines().Schedule(this, std::move(name), delaySeconds, -1.0, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds,
                                std::function<void()> call)
{
    GetEngine().Routines().Schedule(this, std::move(name), delaySeconds, intervalSeconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { GetEngine().Routines().CancelScheduled(*this, name); }
void Component::CancelAllInvokes() { GetEngine().Routines().CancelAllScheduled(*this); }
bool Component::IsInvoking(std::string_view name) const
{
    return GetEngine().Routines().IsScheduled(*this, name);
}

}  // namespace eng

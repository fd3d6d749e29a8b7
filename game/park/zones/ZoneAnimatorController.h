/*
 * Links a zone's animation to its logic: clip events come in from the animator, and the matching
 * one goes out as a signal without arguments.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"

#include "engine/anim/Animator.h"

/// The animated model of a zone: its unlock clip calls CallOnZoneUnlockAnimation when the zone should open.
class ZoneAnimatorController final : public eng::Component {
public:
    // Compared with the clip event's name in full, so renaming it here means renaming the event in
    // the clip too.
    static constexpr const char* kUnlockEvent = "OnZoneUnlockAnimation";

    eng::Ref<eng::Animator> animator;

    template <class V>
    void Describe(V& v)
    {
        v("animator", animator);
    }

    eng::Animator* Animator() const { return animator.Get(); }
    void CallOnZoneUnlockAnimation() { onZoneUnlockAnimation_.Emit(); }
    eng::Sink<void()> OnZoneUnlockAnimation() { return onZoneUnlockAnimation_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { clipEvents_.Reset(); }

private:
    eng::Signal<void()> onZoneUnlockAnimation_;
    // Its callback captures this component, so it is held only from enable to disable.
    eng::ScopedConnection clipEvents_;
};

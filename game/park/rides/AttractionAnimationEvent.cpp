/*
 * Passes a ride's signals on to its animators as the "playing" flag, and hides scenery once a ride
 * is unlocked. The animators react to signals connected while the component is enabled; CheckState
 * instead polls every frame.
 */
#include "game/park/rides/AttractionAnimationEvent.h"

#include "game/park/rides/AttractionController.h"

void AttractionAnimationEvent::OnEnable()
{
    AttractionController* ride = attractionController.Get();
    if (ride == nullptr) {
        return;
    }
    started_ = ride->OnAttractionStart().Connect([this](AttractionController&) { SetPlaying(true); });
    // Stopping clears the flag on the whole list, so it also ends the animator that was started by
    // an arrival.
    stopped_ = ride->OnAttractionStop().Connect([this](AttractionController&) { SetPlaying(false); });
    arrived_ = ride->OnAttractionHasCustomers().Connect([this](AttractionController&) {
        // A ride authored with fewer animators has none that plays on arrival.
        if (animators.size() > kArrivalAnimator) {
            if (eng::Animator* animator = animators[kArrivalAnimator].Get()) {
                animator->SetBool("playing", true);
            }
        }
    });
}

void AttractionAnimationEvent::OnDisable()
{
    started_.Reset();
    stopped_.Reset();
    arrived_.Reset();
}

void AttractionAnimationEvent::SetPlaying(bool playing)
{
    for (const eng::Ref<eng::Animator>& ref : animators) {
        if (eng::Animator* animator = ref.Get()) {
            animator->SetBool("playing", playing);
        }
    }
}

void CheckState::OnUpdate()
{
    const AttractionController* ride = controller.Get();
    eng::GameObject* scenery = lakeAndPilars.Get();
    // Testing ActiveSelf limits the switch to frames where the scenery is showing, and hides it
    // again if something else turns it back on.
    if (ride != nullptr && scenery != nullptr && ride->Unlocked() && scenery->ActiveSelf()) {
        scenery->SetActive(false);
    }
}

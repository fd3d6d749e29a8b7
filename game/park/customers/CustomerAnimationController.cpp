/*
 * Links a customer and its animator in both directions: named clip events from the animator become
 * signals that the customer listens to, and the customer's isInQueue flag is copied to an animator
 * parameter when it changes. The event link lasts from enable to disable.
 */
#include "game/park/customers/CustomerAnimationController.h"

#include "engine/scene/GameObject.h"
#include "game/park/customers/Customer.h"

void CustomerAnimationController::OnCreate()
{
    CharacterAnimationController::OnCreate();
    customer_ = GetGameObject().GetComponentInParent<Customer>(true);
    if (eng::Animator* model = animator.Get()) {
        // The answer is kept, so that OnLateUpdate leaves the animator of a model without this
        // parameter alone.
        hasQueueing_ = model->HasParameter(kQueueingParameter);
    }
}

void CustomerAnimationController::OnEnable()
{
    CharacterAnimationController::OnEnable();
    eng::Animator* model = animator.Get();
    if (model == nullptr) {
        return;
    }
    customerEvents_ = model->OnClipEvent().Connect([this](eng::Animator&, const eng::AnimatorClipEvent& event) {
        if (event.name == kTryEnterAttractionEvent) {
            TryEnterAttraction();
        } else if (event.name == kTryStartAttractionEvent) {
            TryStartAttraction();
        } else if (event.name == kStartPukingEvent) {
            StartPuking();
        } else if (event.name == kFinishPukeEvent) {
            FinishPuke();
        }
    });
}

void CustomerAnimationController::OnDisable()
{
    customerEvents_.Reset();
    CharacterAnimationController::OnDisable();
}

void CustomerAnimationController::OnLateUpdate()
{
    const Customer* owner = customer_.Get();
    eng::Animator* model = animator.Get();
    // queueing_ holds the last value sent and starts false, so a customer not yet in line causes
    // no write.
    if (!hasQueueing_ || owner == nullptr || model == nullptr || owner->isInQueue == queueing_) {
        return;
    }
    queueing_ = owner->isInQueue;
    model->SetBool(kQueueingParameter, queueing_);
}

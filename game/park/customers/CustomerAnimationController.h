#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/player/characters/CharacterAnimationController.h"

class Customer;

/// A customer model's animation controller: the clip events of its animations are passed on to the customer (the
/// moment it sits down in a ride, the moment the ride may start, the start and end of being sick). It also tells the
/// animator whether the customer stands in a line.
class CustomerAnimationController : public CharacterAnimationController {
public:
    static constexpr const char* kStartPukingEvent = "StartPuking";
    static constexpr const char* kFinishPukeEvent = "FinishPuke";
    static constexpr const char* kTryEnterAttractionEvent = "TryEnterAttraction";
    static constexpr const char* kTryStartAttractionEvent = "TryStartAttraction";
    static constexpr const char* kQueueingParameter = "Queueing";

    template <class V>
    void Describe(V& /*v*/)
    {}

    void StartPuking() { onPukeStart_.Emit(); }
    void FinishPuke() { onPukeEnd_.Emit(); }
    void TryEnterAttraction() { onTryEnterAttraction_.Emit(); }
    void TryStartAttraction() { onTryStartAttraction_.Emit(); }

    eng::Sink<void()> OnPukeStart() { return onPukeStart_; }
    eng::Sink<void()> OnPukeEnd() { return onPukeEnd_; }
    eng::Sink<void()> OnTryEnterAttraction() { return onTryEnterAttraction_; }
    eng::Sink<void()> OnTryStartAttraction() { return onTryStartAttraction_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    eng::Signal<void()> onPukeStart_;
    eng::Signal<void()> onPukeEnd_;
    eng::Signal<void()> onTryEnterAttraction_;
    eng::Signal<void()> onTryStartAttraction_;
    eng::ScopedConnection customerEvents_;
    eng::Ref<Customer> customer_;
    bool hasQueueing_ = false;
    bool queueing_ = false;
};

/// The VIP visitor's animation controller; it adds nothing.
class VIPCustomerAnimationController final : public CustomerAnimationController {
public:
    template <class V>
    void Describe(V& /*v*/)
    {}
};

#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

#include <string>
#include "game/framework/util/StateMachine.h"

class AttractionController;
class CustomerTaskController;
class HostController;
class PukeController;
class StoreController;
class ToiletController;

/// A park visitor's assignment slots: the service point it is queued at (its task) and the counter serving it
/// (its host). A slot that holds something refuses another; its states run on the state machine of its object.
class Customer : public eng::Component {
public:
    bool available = false;  ///< at its place and may be served
    bool isInQueue = false;  ///< at its final spot in a queue or at a counter

    CustomerTaskController* Task() const { return task_.Get(); }
    HostController* Host() const { return host_.Get(); }

    /// True when the slot was empty and now holds `task`.
    bool TryAssignTask(CustomerTaskController& task);
    bool TryAssignHost(HostController& host);
    /// Leaves the task's queue and empties the slot.
    void RemoveTask();
    void RemoveHost();

    /// The state machine on the customer's object, added when there is none.
    StateMachine& Machine();
    /// Asks the machine to switch to the state S (applied in its next update).
    template <class S>
    void SwitchState()
    {
        Machine().ChangeState<S>();
    }

private:
    eng::Ref<CustomerTaskController> task_;
    eng::Ref<HostController> host_;
};

/// A customer of the park: the ride it was sent to, the seat it holds there, and its chance of getting sick.
class ParkCustomer : public Customer {
public:
    float pukeChance = 100.0f;  ///< percent; the templates set the park's own
    std::string pukeTemplate;  ///< the template of the mess it leaves when sick

    template <class V>
    void Describe(V& v)
    {
        v("pukeChance", pukeChance);
        v("pukeTemplate", pukeTemplate);
    }

    AttractionController* Attraction() const { return attraction_.Get(); }
    /// The index of its seat in the ride's list, -1 for none.
    int SeatIndex() const { return seatIndex_; }
    void SetSeatIndex(int index) { seatIndex_ = index; }
    void ClearSeat() { seatIndex_ = -1; }

    /// True when the ride slot was empty or already holds `ride`.
    bool TryAssignAttraction(AttractionController& ride);
    void RemoveAttraction();

    /// The moment it sits down in its ride: it rides.
    void TryEnterAttraction();
    /// The moment its ride may start: the ride is asked to.
    void TryStartAttraction();
    /// The end of its sickness animation: it leaves the park.
    void FinishPuke();

    // Food stores, rest rooms and sickness.
    StoreController* Store() const { return store_.Get(); }
    ToiletController* Toilet() const { return toilet_.Get(); }
    /// The mess it made, while it lies.
    PukeController* Puke() const { return puke_.Get(); }
    /// True when the slot was empty or already holds it; false for another one.
    bool TryAssignStore(StoreController& store);
    bool TryAssignToilet(ToiletController& toilet);
    /// Hungry while its store has no stock: it follows the store's stock until RemoveHungryEvents.
    void AssignHungryEvents(StoreController& store);
    void RemoveHungryEvents(StoreController& store);
    bool IsHungry() const { return hungry_; }
    /// The start of its sickness animation: the mess (from `pukeTemplate`) is left at its ride's sickness spot.
    void PukeAction();
    /// Takes a mess already made as its own and hands it to its ride.
    void PlacePuke(PukeController& mess);

protected:
    /// Listens to the clip events of its model's animation controller while enabled.
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void ListenToAnimation();

    eng::ScopedConnection enterAttraction_;
    eng::ScopedConnection startAttraction_;
    eng::ScopedConnection pukeStart_;
    eng::ScopedConnection finishPuke_;
    eng::Ref<AttractionController> attraction_;
    int seatIndex_ = -1;
    eng::Ref<StoreController> store_;
    eng::Ref<ToiletController> toilet_;
    eng::Ref<PukeController> puke_;
    bool hungry_ = false;
    eng::ScopedConnection stockAdded_;
    eng::ScopedConnection stockEmpty_;
};

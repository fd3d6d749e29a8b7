// The customer states: how near a customer must come to each kind of target before it counts as there, and the
// customer that is sent to queue with nowhere to queue.
#include "game/framework/util/StateMachine.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerManager.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/CustomerTaskController.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace customer_states_test {
namespace {

// A service point with its queue below it, linked the way the states look for them: the task leads
// to the queue, and the queue to the spawn point. There is no park manager unless a test creates
// one.
class CustomerStatesTest : public eng::test::SceneFixture {
protected:
    CustomerStatesTest()
    {
        eng::GameObject& point = Create("Service Point");
        task = &point.AddComponent<CustomerTaskController>();
        eng::GameObject& line = Create("Queue", &point.GetTransform());
        queue = &line.AddComponent<CustomerQueueController>();
        task->queueController = queue;
        spawn = &Create("Spawn");
        queue->customerSpawnTransform = spawn;
    }

    // The object is moved before the component is added, so the customer exists at its place from
    // the start and has nothing to walk from the origin.
    ParkCustomer& NewCustomer(const glm::vec3& at)
    {
        eng::GameObject& object = Create("Customer");
        object.GetTransform().SetPosition(at);
        return object.AddComponent<ParkCustomer>();
    }
    // SwitchState leaves the new state pending and the next frame makes it current, hence the
    // frame here. The returned state object is the customer's own, so a test can replace its path
    // afterwards.
    template <class S>
    static S& Enter(ParkCustomer& customer, eng::Engine& engine)
    {
        customer.SwitchState<S>();
        engine.RunFrames(1);
        return customer.Machine().GetState<S>();
    }

    CustomerTaskController* task = nullptr;
    CustomerQueueController* queue = nullptr;
    eng::GameObject* spawn = nullptr;
};

// Each target has two rows just either side of its limit, which pins the limit between them: about
// 1.0 for the spawn point and a queue waypoint, 0.1 for the queue slot, 0.5 for the end of the
// exit path and 1.5 for a waypoint on it.
TEST_F(CustomerStatesTest, EachKindOfTargetHasItsReachDistance)
{
    enum class Target { Spawn, QueueSlot, QueuePath, ExitEnd, ExitPath };
    struct Row {
        Target target;
        float distance;
        bool reached;
    };
    const Row rows[] = {
        {Target::Spawn, 0.95f, true},      {Target::Spawn, 1.05f, false},    {Target::QueueSlot, 0.09f, true},
        {Target::QueueSlot, 0.11f, false}, {Target::QueuePath, 0.95f, true}, {Target::QueuePath, 1.05f, false},
        {Target::ExitEnd, 0.45f, true},    {Target::ExitEnd, 0.55f, false},  {Target::ExitPath, 1.45f, true},
        {Target::ExitPath, 1.55f, false},
    };
    const glm::vec3 target(10.0f, 0.0f, 0.0f);
    const glm::vec3 farAway(40.0f, 0.0f, 0.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.target)) + " at " + std::to_string(row.distance));
        // The offset runs along one axis only, so the distance to the target is exactly the row's
        // number.
        ParkCustomer& customer = NewCustomer(target + glm::vec3(0.0f, 0.0f, row.distance));
        // One of the rows removes the customer from the park. The reference then reads null, where
        // the plain C++ reference would dangle.
        const eng::Ref<ParkCustomer> alive(&customer);
        StateMachine& machine = customer.Machine();
        switch (row.target) {
            case Target::Spawn: {
                spawn->GetTransform().SetPosition(target);
                customer.TryAssignTask(*task);
                Enter<CustomerEnterState>(customer, engine);
                // Enter has already run the frame that made the state current. This one lets it
                // measure the distance, and a switch it asks for shows as pending until the frame
                // after.
                RunFrames(1);
                EXPECT_EQ(machine.PendingState() == &machine.GetState<CustomerQueueState>(), row.reached);
                break;
            }
            case Target::QueueSlot:
            case Target::QueuePath: {
                queue->GetTransform().SetPosition(target);
                customer.TryAssignTask(*task);
                queue->AddCustomer(customer);
                auto& state = Enter<CustomerQueueState>(customer, engine);
                // The path is replaced only after the state has been entered with its own. With
                // the queue moved 30 units past the waypoint, being near the slot cannot make the
                // customer available, so the result comes from the waypoint alone: at 0.95 the
                // index goes from 0 to 1, at 1.05 it stays 0.
                if (row.target == Target::QueuePath) {  // a waypoint on the way, the slot far beyond it
                    queue->GetTransform().SetPosition(farAway);
                    state.path = {target, farAway};
                    state.pathIndex = 0;
                }
                RunFrames(1);
                EXPECT_EQ(customer.available, row.reached);
                if (row.target == Target::QueueSlot) {
                    EXPECT_EQ(customer.isInQueue, row.reached);
                    EXPECT_EQ(machine.PendingState() == &machine.GetState<CustomerWaitState>(), row.reached)
                        << "at the head with no counter it waits";
                } else {
                    EXPECT_EQ(state.pathIndex, row.reached ? 1 : 0);
                }
                customer.RemoveTask();
                break;
            }
            case Target::ExitEnd:
            case Target::ExitPath: {
                auto& state = Enter<CustomerLeaveParkState>(customer, engine);
                // A single point is the end of the path, two points make the first a waypoint. The
                // difference matters: 1.45 is near enough to go on to the next point, while 0.55
                // is still too far to be out of the park.
                state.path = row.target == Target::ExitEnd ? std::vector<glm::vec3>{target}
                                                           : std::vector<glm::vec3>{target, farAway};
                state.pathIndex = 0;
                RunFrames(1);
                if (row.target == Target::ExitEnd) {
                    EXPECT_EQ(alive.Get() == nullptr, row.reached) << "removed at the end of the exit path";
                } else {
                    EXPECT_EQ(state.pathIndex, row.reached ? 1 : 0);
                }
                break;
            }
        }
        // Only the row that reaches the exit end has lost its customer by now. The others are
        // destroyed here so that each row starts without the last one's customer.
        if (ParkCustomer* left = alive.Get()) {
            engine.Destroy(left->GetGameObject());
        }
        RunFrames(1);
    }
}

TEST_F(CustomerStatesTest, ACustomerSentToQueueWithNowhereToQueueLeavesThePark)
{
    // The manager only has to be present in the scene; the cast keeps the unused variable from
    // raising a warning.
    CustomerManager& manager = Create("Customers").AddComponent<CustomerManager>();
    (void)manager;
    ParkCustomer& customer = NewCustomer(glm::vec3(3.0f, 0.0f, 0.0f));
    const eng::Ref<ParkCustomer> alive(&customer);
    StateMachine& machine = customer.Machine();
    customer.SwitchState<CustomerQueueState>();
    // The customer has no task and so no queue. The queue state still becomes current for a frame,
    // and from there asks for the switch to leaving.
    RunFrames(1);
    EXPECT_EQ(machine.CurrentState(), &machine.GetState<CustomerQueueState>());
    EXPECT_EQ(machine.PendingState(), &machine.GetState<CustomerLeaveParkState>());
    RunFrames(3);
    EXPECT_EQ(alive.Get(), nullptr) << "with no exit waypoint it is out of the park where it stands";
}

TEST_F(CustomerStatesTest, TheLineMovesUpByOneWhileItsFrontStandsAtTheCounterWhoeverTheFrontIs)
{
    ParkCustomer& first = NewCustomer(glm::vec3(0.0f));
    ParkCustomer& second = NewCustomer(glm::vec3(0.0f));
    ParkCustomer& third = NewCustomer(glm::vec3(0.0f));
    for (ParkCustomer* customer : {&first, &second, &third}) {
        queue->AddCustomer(*customer);
    }
    // The queue stands at the origin and its slots run along negative z about one unit apart, so
    // the negated and rounded z is the slot number: z = -2 gives slot 2.
    const auto slotOf = [&](const ParkCustomer& customer) {
        return static_cast<int>(std::lround(-queue->GetCustomerPosition(customer).z));
    };
    EXPECT_EQ(slotOf(first), 0);
    EXPECT_EQ(slotOf(second), 1);
    EXPECT_EQ(slotOf(third), 2);

    // Nobody has left the line, yet the second and third move from slots 1 and 2 to 0 and 1,
    // because the front's state alone shifts those behind it.
    Enter<CustomerRequestServiceState>(first, engine);
    EXPECT_EQ(slotOf(first), 0);
    EXPECT_EQ(slotOf(second), 0) << "the front stands at the counter";
    EXPECT_EQ(slotOf(third), 1);

    // The slots stay 0 and 1, but for another reason: the second and third are now first and
    // second in line, and nothing shifts them any more.
    queue->RemoveCustomer(first);  // the second is the front now, and it is not at the counter
    EXPECT_EQ(slotOf(second), 0);
    EXPECT_EQ(slotOf(third), 1);

    // The third is second in line, so its slot 1 less the shift of one gives 0.
    Enter<CustomerRequestServiceState>(second, engine);
    EXPECT_EQ(slotOf(third), 0);
    EXPECT_EQ(slotOf(first), 0) << "out of the line: the first slot";
}

}  // namespace
}  // namespace customer_states_test

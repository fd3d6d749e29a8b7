/*
 * Runs a waiting line as an ordered list of customer references, where the place in the list
 * decides the slot in the world. About every two seconds, and after each removal, UpdateQueue
 * sweeps out destroyed customers and switches a waiting front customer back to its queue state. A
 * queue that generates customers also asks CustomerManager for new ones, which get the task, join
 * the line and then enter. Customers read their slot from here; the queue itself sets a position
 * only at the spawn.
 */
#include "game/park/customers/CustomerQueueController.h"

#include "engine/scene/Engine.h"
#include "game/framework/util/StateMachine.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerManager.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/CustomerTaskController.h"

#include <algorithm>

void CustomerQueueController::OnCreate()
{
    balconController_ = GetGameObject().GetComponentInParent<CustomerTaskController>(true);
}

bool CustomerQueueController::IsQueueFull() const
{
    // A capacity of 3 is full at 3 living customers, 0 is full even when the line is empty, and a
    // negative one is never full.
    return maxCustomers >= 0 && QueueSize() >= maxCustomers;
}

int CustomerQueueController::QueueSize() const
{
    return static_cast<int>(
        std::count_if(queue_.begin(), queue_.end(), [](const eng::Ref<Customer>& c) { return !!c; }));
}

void CustomerQueueController::AddCustomer(Customer& customer)
{
    if (GetCustomerQueueIndex(customer) < 0) {
        queue_.emplace_back(&customer);
    }
}

void CustomerQueueController::RemoveCustomer(Customer& customer)
{
    auto found =
        std::find_if(queue_.begin(), queue_.end(), [&](const eng::Ref<Customer>& c) { return c.Get() == &customer; });
    if (found != queue_.end()) {
        queue_.erase(found);
    }
    // The removal may have brought another customer to the front; waking it now spares it the wait
    // for the next timed update.
    UpdateQueue();
}

void CustomerQueueController::OnStart()
{
    if (maxCustomers < 0) {
        if (const CustomerManager* manager = CustomerManager::Instance()) {
            // Without a manager the capacity stays negative, so the line has no limit.
            maxCustomers = manager->MaxCustomers();
        }
    }
}

void CustomerQueueController::OnUpdate()
{
    const float deltaTime = GetEngine().GetTime().DeltaTime();
    updateTime_ += deltaTime;
    if (updateTime_ >= kUpdateInterval) {
        updateTime_ = 0.0f;
        UpdateQueue();
    }
    if (generateCustomer) {
        SpawnUpdate(deltaTime);
    }
}

void CustomerQueueController::SpawnUpdate(float deltaTime)
{
    const CustomerManager* manager = CustomerManager::Instance();
    if (manager == nullptr) {
        return;
    }
    if (customerEnterTime_ < manager->CustomerEnterInterval()) {
        customerEnterTime_ += deltaTime;
    }
    // The timer stops growing at the interval and is reset only by a successful spawn. With an
    // interval of 2 seconds and a full park it rests at about 2, so one customer comes in the
    // first update that has room, and a long wait does not save up several arrivals.
    if (customerEnterTime_ >= manager->CustomerEnterInterval() && TrySpawn()) {
        customerEnterTime_ = 0.0f;
    }
}

bool CustomerQueueController::TrySpawn()
{
    CustomerManager* manager = CustomerManager::Instance();
    if (manager == nullptr || manager->IsParkFull() || (maxCustomers >= 0 && QueueSize() >= maxCustomers)) {
        return false;
    }
    const eng::GameObject* spawn = customerSpawnTransform.Get();
    const eng::Transform& at = spawn != nullptr ? spawn->GetTransform() : GetTransform();
    Customer* customer = manager->SpawnCustomer(at);
    if (customer == nullptr) {
        return false;
    }
    if (CustomerTaskController* task = balconController_.Get()) {
        // The task and the place in line are set before the switch to the enter state, so that
        // state finds both when it begins.
        customer->TryAssignTask(*task);
    }
    AddCustomer(*customer);
    customer->GetTransform().SetPosition(at.Position());
    customer->SwitchState<CustomerEnterState>();
    return true;
}

void CustomerQueueController::UpdateQueue()
{
    std::erase_if(queue_, [](const eng::Ref<Customer>& c) { return !c; });
    Customer* front = GetFirstCustomerInLine();
    if (front == nullptr) {
        return;
    }
    const StateMachine* machine = front->GetGameObject().GetComponent<StateMachine>();
    // Just a front customer in the wait state is switched; one in another state keeps it. The
    // machine applies the change in its next update, not here.
    if (machine != nullptr && eng::As<CustomerWaitState>(machine->CurrentState()) != nullptr) {
        front->SwitchState<CustomerQueueState>();
    }
}

Customer* CustomerQueueController::GetFirstCustomerInLine() const
{
    for (const eng::Ref<Customer>& customer : queue_) {
        if (Customer* living = customer.Get()) {
            return living;
        }
    }
    return nullptr;
}

int CustomerQueueController::GetCustomerQueueIndex(const Customer& customer) const
{
    int index = 0;
    for (const eng::Ref<Customer>& c : queue_) {
        // Destroyed entries hold no place: when the first entry is gone, the two living ones
        // behind it are 0 and 1.
        if (c.Get() == nullptr) {
            continue;
        }
        if (c.Get() == &customer) {
            return index;
        }
        ++index;
    }
    return -1;
}

glm::vec3 CustomerQueueController::GetCustomerPosition(int index) const
{
    const eng::GameObject* start = queueStart.Get();
    const glm::vec3 origin = start != nullptr ? start->GetTransform().Position() : GetTransform().Position();
    // With the default offset of (0, 0, -1), index 3 lies 3 units from the start along negative z.
    return origin + queueOffset * static_cast<float>(index);
}

glm::vec3 CustomerQueueController::GetCustomerPosition(const Customer& customer) const
{
    // Every customer in line asks every frame: one look along the line finds both its place and the front.
    int index = -1;
    int living = 0;
    const Customer* front = nullptr;
    for (const eng::Ref<Customer>& c : queue_) {
        const Customer* alive = c.Get();
        if (alive == nullptr) {
            continue;
        }
        if (front == nullptr) {
            front = alive;
        }
        if (alive == &customer) {
            index = living;
            // The front is the first living entry and so is known by now, which makes the rest of
            // the line irrelevant.
            break;
        }
        ++living;
    }
    if (front != nullptr) {
        // The front's machine, found again only when the front or the scene's structure changed (components come
        // and go only with the structure).
        const std::uint64_t structure = GetEngine().StructureVersion();
        if (front != frontSeen_ || structure != frontSeenAt_) {
            frontSeen_ = front;
            frontSeenAt_ = structure;
            frontMachine_ = front->GetGameObject().GetComponent<StateMachine>();
        }
        const StateMachine* machine = frontMachine_;
        if (machine != nullptr && eng::As<CustomerRequestServiceState>(machine->CurrentState()) != nullptr) {
            --index;  // the front customer stands at the counter: the line moves up by one
        }
    }
    // While the front customer is at the counter, the third in line has index 2 lowered to 1 and
    // takes slot 1. The clamp is for the front customer itself, whose 0 became -1, and for a
    // customer that is not in line: both get slot 0.
    return GetCustomerPosition(std::max(index, 0));
}

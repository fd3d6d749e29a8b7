#include "game/park/customers/CustomerQueueController.h"

#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerTaskController.h"

#include <algorithm>

void CustomerQueueController::OnCreate()
{
    balconController_ = GetGameObject().GetComponentInParent<CustomerTaskController>(true);
}

bool CustomerQueueController::IsQueueFull() const
{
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
    UpdateQueue();
}

void CustomerQueueController::UpdateQueue()
{
    std::erase_if(queue_, [](const eng::Ref<Customer>& c) { return !c; });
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
    return origin + queueOffset * static_cast<float>(index);
}

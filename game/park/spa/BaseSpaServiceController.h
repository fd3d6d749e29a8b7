#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/park/spa/ServiceType.h"

class Customer;
class UnlockableController;

/// A spa service table that holds one customer. A template for services beside the park: nothing in the park
/// sends customers here yet.
class BaseSpaServiceController : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    ::ServiceType serviceType = ::ServiceType::None;

    template <class V>
    void Describe(V& v)
    {
        v("serviceType", serviceType);
    }

    ::ServiceType GetServiceType() const { return serviceType; }
    bool IsOccupied() const { return customer_.Get() != nullptr; }
    bool Unlocked() const;
    Customer* CurrentCustomer() const { return customer_.Get(); }

    /// Takes the customer only while the table is free.
    virtual void AssignCustomer(Customer& customer);
    virtual void RemoveCustomer() { customer_.Reset(); }
    /// Frees the table and raises OnCustomerLeaveEvent.
    virtual void OnCustomerLeave();

    void SaveState(EntitySaveSystem::SavedEntityData& /*saveData*/) override {}
    void LoadSavedState(EntitySaveSystem::SavedEntityData& /*saveData*/) override {}

    eng::Sink<void()> OnCustomerLeaveEvent() { return onCustomerLeave_; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    eng::Ref<UnlockableController> unlockable_;
    eng::Ref<Customer> customer_;
    eng::Signal<void()> onCustomerLeave_;
};

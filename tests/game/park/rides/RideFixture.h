#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "game/park/customers/Customer.h"
#include "game/park/customers/CustomerQueueController.h"
#include "game/park/customers/CustomerStates.h"
#include "game/park/customers/CustomerTaskController.h"
#include "game/park/rides/AttractionController.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "tests/game/progression/unlocks/UnlockAreaFixture.h"

#include <string>
#include <vector>

namespace rides_test {

/// A service point: a task controller with its queue below it.
struct ServicePoint {
    TicketController* ticket = nullptr;
    CustomerQueueController* queue = nullptr;
};

/// A ride of four seats (two open), unlocked, with a queue of eight and a lamp renderer of two slots; customers
/// made on demand; players and pay areas as the unlock areas have them.
class RideFixture : public unlock_areas_test::UnlockAreaFixture {
protected:
    static eng::Material Named(const char* name)
    {
        eng::Material material;
        material.name = name;
        return material;
    }
    static inline const eng::Material kRed = Named("Red");
    static inline const eng::Material kGreen = Named("Green");

    AttractionController& MakeRide(const std::string& name = "Ride", int seatCount = 4, int open = 2)
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create(name);
        auto& unlockable = object.AddComponent<UnlockableController>();
        unlockable.SetUnlocked(true);
        auto& ride = object.AddComponent<AttractionController>();
        ride.attractionData.id = name;
        ride.attractionData.timeRiding = 2.0f;
        ride.currentNumOfSeats = open;
        for (int i = 0; i < seatCount; ++i) {
            eng::GameObject& seat = Create("Seat " + std::to_string(i), &object.GetTransform());
            seat.SetActive(i < open);
            AttractionController::Seat record;
            record.seatTransform = &seat;
            record.seatPosition = &seat;
            ride.seats.push_back(record);
        }
        eng::GameObject& body = Create("Body", &object.GetTransform());
        auto& renderer = body.AddComponent<eng::MeshRenderer>();
        renderer.materials = {Named("Body"), Named("Lamp")};
        ride.meshRenderer = &renderer;
        ride.notAvaliableMaterial = kRed;
        ride.avaliableMaterial = kGreen;
        const ServicePoint point = MakeServicePoint(object, 8);
        ride.ticketController = point.ticket;
        ride.queueController = point.queue;
        return ride;
    }

    ServicePoint MakeServicePoint(eng::GameObject& parent, int capacity)
    {
        eng::GameObject& ticketObject = Create("Ticket", &parent.GetTransform());
        ServicePoint point;
        point.ticket = &ticketObject.AddComponent<TicketController>();
        point.queue = &Create("Queue", &ticketObject.GetTransform()).AddComponent<CustomerQueueController>();
        point.queue->maxCustomers = capacity;
        point.ticket->queueController = point.queue;
        return point;
    }

    template <class T = ParkCustomer>
    T& MakeCustomer(const std::string& name = "Customer", float pukeChance = 0.0f)
    {
        auto& customer = Create(name).AddComponent<T>();
        customer.pukeChance = pukeChance;
        return customer;
    }

    /// The customer's state machine records the switches asked of it but runs none: a test reads the decisions
    /// the ride made, before the customer acts on them (a leaving customer is soon gone).
    static void HoldStates(Customer& customer) { customer.Machine().SetEnabled(false); }

    /// Seats the customer as a ride host would: the first free seat, then the customer arrives on it.
    static bool Seat(AttractionController& ride, ParkCustomer& customer)
    {
        AttractionController::Seat* seat = ride.GetAvailableSeat();
        if (seat == nullptr || !customer.TryAssignAttraction(ride)) {
            return false;
        }
        seat->AssignCustomer(customer);
        customer.SetSeatIndex(ride.IndexOf(seat));
        return seat->TryOccupySeat(customer);
    }

    static std::string Lamp(const AttractionController& ride) { return ride.meshRenderer->materials[1].name; }

    /// The state the customer's machine is switching to, by type name ("" for none).
    template <class S>
    static bool Switching(Customer& customer)
    {
        return dynamic_cast<S*>(customer.Machine().PendingState()) != nullptr ||
               dynamic_cast<S*>(customer.Machine().CurrentState()) != nullptr;
    }
};

}  // namespace rides_test

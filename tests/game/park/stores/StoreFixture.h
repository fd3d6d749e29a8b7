/*
 * Builds the stores, suppliers, rest rooms and player that the tests share, on top of the ride
 * fixture. Each Make method creates a small tree of game objects, sets the references between
 * their components and returns the main controller. The constructor registers the food type and an
 * open zone first, since the later builders use that type. The counters are kept in storeHost and
 * toiletHost for the tests to call, and the player is made on the first call of Player.
 */
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/park/customers/HostController.h"
#include "game/park/restrooms/ToiletCleaningDetector.h"
#include "game/park/restrooms/ToiletController.h"
#include "game/park/restrooms/ToiletHostController.h"
#include "game/park/stores/CustomerDetector.h"
#include "game/park/stores/FoodmeterController.h"
#include "game/park/stores/StoreController.h"
#include "game/park/stores/StoreHostController.h"
#include "game/park/stores/StoreStorageController.h"
#include "game/park/stores/StoreSupplierController.h"
#include "game/park/stores/StoreTicketController.h"
#include "game/park/zones/ZoneController.h"
#include "game/park/zones/ZoneManager.h"
#include "game/player/carrying/ResourceJumpAnimation.h"
#include "game/player/interaction/InteractionTrigger.h"
#include "tests/game/park/rides/RideFixture.h"

#include <memory>
#include <string>

namespace stores_test {

/// A food store as the park builds one: its storage area (a shelf, a flight of 0.4 s), its service point with one
/// counter, its serving spot; a rest room with its door, counter and cleaning area; the player with a carry stack;
/// and one open zone, so that serving takes stock.
class StoreFixture : public rides_test::RideFixture {
protected:
    // Long next to a frame, so a store or supplier that steps every frame has several items in the
    // air at once.
    static constexpr float kFlightSeconds = 0.4f;

    StoreFixture()
    {
        // Kept in a member because storages, suppliers and blocks are all given this same type
        // object, and the tests compare items with it.
        food = ResourceTypes::Of(engine).Add(ResourceType{"food", "food", "", "", ""});
        {
            // The batch ends with this block, before CollectZones looks for the zone.
            eng::Engine::Batch batch(engine);
            zones = &Create("Zones").AddComponent<ZoneManager>();
            eng::GameObject& zone = Create("Zone 1");
            zone.SetTag(ZoneManager::kZoneTag);
            auto& open = zone.AddComponent<UnlockableController>();
            open.SetUnlocked(true);
            zone.AddComponent<ZoneController>().unlockable = &open;
        }
        zones->CollectZones();
    }

    /// A box trigger of 2 m at `position` that admits the actors of `mask` to `area`.
    template <class Area>
    Area& AddArea(eng::GameObject& object, InteractionActorType mask = InteractionActorType::Player)
    {
        auto& volume = object.AddComponent<eng::BoxCollider>();
        // The box reaches 1 m from the object on each side. Callers place an area by moving its
        // object.
        volume.size = {2.0f, 2.0f, 2.0f};
        volume.isTrigger = true;
        auto& area = object.AddComponent<Area>();
        auto& trigger = object.AddComponent<InteractionTrigger>();
        trigger.controller = &area;
        // The mask decides who can use the area: the player by default, customers for doors and
        // serving spots.
        trigger.actorType = mask;
        return area;
    }

    StoreController& MakeStore(float stock = 1.0f, float maxAmount = 5.0f)
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create("Store");
        object.GetTransform().SetPosition({0.0f, 0.0f, 30.0f});
        object.AddComponent<UnlockableController>().SetUnlocked(true);
        eng::GameObject& storageObject = Create("Storage", &object.GetTransform());
        auto& storage = AddArea<StoreStorageController>(storageObject);
        storage.maxTimeout = 0.0f;  // a step every frame from the start: the fastest a carrier can hand items over
        storage.minTimeout = 0.0f;
        storage.storeData.foodType = food;
        storage.currentAmount = stock;
        storage.maxAmount = maxAmount;
        storage.stackController =
            &Create("Shelf", &storageObject.GetTransform()).AddComponent<ResourceStackController>();
        // This generator gets no factory, unlike the supplier's: the items that fly to the shelf
        // already exist on the carrier's back.
        auto& flight = Create("Flight", &storageObject.GetTransform()).AddComponent<ResourceGenerator>();
        auto jump = std::make_shared<ResourceJumpAnimation>();
        jump->duration = kFlightSeconds;
        flight.animation = jump;
        storage.collectGenerator = &flight;
        // No reference to the storage is set here; tests reach it through the store's
        // StorageController.
        auto& store = object.AddComponent<StoreController>();
        eng::GameObject& ticketObject = Create("Ticket", &object.GetTransform());
        auto& ticket = ticketObject.AddComponent<StoreTicketController>();
        auto& queue = Create("Queue", &ticketObject.GetTransform()).AddComponent<CustomerQueueController>();
        queue.maxCustomers = 6;
        ticket.queueController = &queue;
        // Each call of MakeStore replaces storeHost, so it is the counter of the store built last.
        storeHost = &Create("Counter", &ticketObject.GetTransform()).AddComponent<StoreHostController>();
        // The ticket, the counter and the store all point to this one queue. A customer taken out
        // by one of them is gone for the others too.
        storeHost->queueController = &queue;
        store.ticketController = &ticket;
        store.queueController = &queue;
        eng::GameObject& spot = Create("Serving Spot", &object.GetTransform());
        // The storage area and the serving spot are given no position of their own and so overlap.
        // Their masks keep them apart: the player refills, customers are served.
        store.customerDetector = &AddArea<CustomerDetector>(spot, InteractionActorType::Customer);
        return store;
    }

    /// A food supplier at `at` for the actors of `mask`, handing out blocks of `value` through a flight of
    /// kFlightSeconds, its first step after `maxTimeout` seconds, then faster down to none.
    StoreSupplierController& AddSupplier(glm::vec3 at, InteractionActorType mask, float maxTimeout, double value)
    {
        eng::GameObject& object = Create("Supplier");
        object.GetTransform().SetPosition(at);
        auto& supplier = AddArea<StoreSupplierController>(object, mask);
        supplier.maxTimeout = maxTimeout;
        supplier.minTimeout = 0.0f;
        supplier.foodType = food;
        auto& flight = Create("Flight", &object.GetTransform()).AddComponent<ResourceGenerator>();
        // A new animation for each generator, so changing one flight's duration leaves the others
        // alone.
        auto jump = std::make_shared<ResourceJumpAnimation>();
        jump->duration = kFlightSeconds;
        flight.animation = jump;
        // The value is captured by copy because blocks are made after this method has returned.
        // The captured fixture has to outlive the supplier.
        flight.CreateInstance([this, value] {
            ResourceController& block = MakeBlock(value, "Food");
            // Replaces the type the block was made with, as the stores accept items by type.
            block.resourceType = food;
            return &block;
        });
        supplier.generator = &flight;
        return supplier;
    }

    ToiletController& MakeToilet()
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create("Rest Room");
        // Well away from the store at z = 30, so a test can have both without their areas
        // touching.
        object.GetTransform().SetPosition({0.0f, 0.0f, -30.0f});
        object.AddComponent<UnlockableController>().SetUnlocked(true);
        auto& toilet = object.AddComponent<ToiletController>();
        eng::GameObject& ticketObject = Create("Ticket", &object.GetTransform());
        auto& ticket = ticketObject.AddComponent<TicketController>();
        auto& queue = Create("Queue", &ticketObject.GetTransform()).AddComponent<CustomerQueueController>();
        queue.maxCustomers = 8;
        ticket.queueController = &queue;
        // Like storeHost, this is the counter of the rest room built last.
        toiletHost = &Create("Counter", &ticketObject.GetTransform()).AddComponent<ToiletHostController>();
        toiletHost->queueController = &queue;
        toilet.ticketController = &ticket;
        toilet.queueController = &queue;
        toilet.customerDetector =
            &AddArea<CustomerDetector>(Create("Door", &object.GetTransform()), InteractionActorType::Customer);
        eng::GameObject& cleaningObject = Create("Cleaning Area", &object.GetTransform());
        // 3 m from the room's own position, while an area reaches 1 m, so a player who cleans is
        // clear of any area centred on the room.
        cleaningObject.GetTransform().SetPosition({3.0f, 0.0f, -30.0f});
        auto& cleaning = AddArea<ToiletCleaningDetector>(cleaningObject);
        // The rest room test waits 1.0 s and then 0.7 s around this value; change them together.
        cleaning.timeout = 1.5f;
        toilet.cleaningDetector = &cleaning;
        toilet.unavailable = &Create("Dirty Look", &object.GetTransform());
        return toilet;
    }

    /// The fixture's player, with a carry stack of `size` on its back.
    unlock_areas_test::TestPlayer& Player(int size = 10)
    {
        // The size counts only on the first call. Player(3) followed by Player() keeps a back of
        // 3, but after a plain Player() a later Player(3) still has room for 10.
        if (player.object == nullptr) {
            player = MakePlayer();
            eng::Engine::Batch batch(engine);
            auto& back = Create("Back", &player.object->GetTransform()).AddComponent<ResourceStackController>();
            back.size = size;
            player.player->carryStack = &back;
        }
        return player;
    }

    /// Puts `count` blocks of `kind` on the player's back.
    void Carry(int count, const std::shared_ptr<ResourceType>& kind)
    {
        // Makes the player if there is none yet, so Carry can be a test's first call.
        ResourceStackController& back = *Player().player->CarryStack();
        for (int i = 0; i < count; ++i) {
            ResourceController& block = MakeBlock(1.0, "Food");
            block.resourceType = kind;
            back.Push(block);
        }
    }

    std::shared_ptr<ResourceType> food;
    // Set by the constructor, so it is valid in every test.
    ZoneManager* zones = nullptr;
    // Null until MakeStore has run.
    StoreHostController* storeHost = nullptr;
    // Null until MakeToilet has run.
    ToiletHostController* toiletHost = nullptr;
    // Its object is null until the first call of Player, which uses that to tell whether to build
    // it.
    unlock_areas_test::TestPlayer player;
};

}  // namespace stores_test

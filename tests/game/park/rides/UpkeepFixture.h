/*
 * Builds a ride with everything needed to break it, burn it, repair it, rebuild it and upgrade its
 * seats, and hands a test pointers to the parts. The constructor sets up the upgrade economy and
 * the two registries first, because each ride made later uses the economy's seat record and is
 * collected by the ride registry. A test then makes a ride, queues the breakdown rolls it wants
 * and runs a round of riders, so that the roll at their release gives a known result. The rolls
 * have to be queued before the ride is run.
 */
#pragma once

#include "engine/physics/BoxCollider.h"
#include "game/park/rides/AttractionFixingController.h"
#include "game/park/rides/AttractionReconstructionController.h"
#include "game/park/rides/AttractionReconstructionSpendController.h"
#include "game/park/rides/AttractionReconstructionUIController.h"
#include "game/park/rides/AttractionSeatUpgradeController.h"
#include "game/park/rides/AttractionsManager.h"
#include "game/park/rides/BreakdownRandom.h"
#include "game/park/zones/ZoneController.h"
#include "game/park/zones/ZoneManager.h"
#include "game/player/interaction/InteractionTrigger.h"
#include "tests/game/park/rides/RideFixture.h"
#include "tests/game/progression/unlocks/UpgradableFixture.h"

#include <string>
#include <vector>

namespace rides_test {

/// A ride with all of its upkeep: smoke, fire, the normal and burned looks, a repair area (hidden, 2 s), a seat
/// upgrade on the economy's seat upgrade, and a rebuild price per seat level (money 50; money 80 and wood 10;
/// money 120) with its pay area in the rebuild content. The park has a ride registry and a zone registry; no
/// tutorial, so every lesson counts as reached.
class UpkeepFixture : public upgradable_test::UpgradableFixtureOf<RideFixture> {
protected:
    // Plain pointers into the scene, owned by none of the test's code: they are of use only while
    // the ride's objects exist. Entries of labels and rowObjects with the same index belong to the
    // same row.
    struct Upkeep {
        AttractionController* ride = nullptr;
        AttractionFixingController* area = nullptr;
        AttractionReconstructionController* rebuild = nullptr;
        AttractionReconstructionSpendController* rebuildArea = nullptr;
        AttractionSeatUpgradeController* seats = nullptr;
        eng::GameObject* smoke = nullptr;
        eng::GameObject* fire = nullptr;
        eng::GameObject* normal = nullptr;
        eng::GameObject* burned = nullptr;
        eng::GameObject* content = nullptr;
        AttractionReconstructionUIController* rows = nullptr;
        std::vector<eng::ui::Label*> labels;  ///< of the two rows
        std::vector<eng::GameObject*> rowObjects;
    };

    UpkeepFixture()
    {
        // Comes before any ride is made, as MakeUpkeepRide gives seatsRecord to the seat upgrade.
        BuildUpgradeEconomy();
        eng::Engine::Batch batch(engine);
        registry = &Create("AttractionsManager").AddComponent<AttractionsManager>();
        zones = &Create("ZoneManager").AddComponent<ZoneManager>();
    }

    // Adds to the zones already there instead of setting their total. Names go on from the current
    // count, so with three zones present the next is "Zone 4".
    void OpenZones(int count)
    {
        eng::Engine::Batch batch(engine);
        for (int i = 0; i < count; ++i) {
            eng::GameObject& object = Create("Zone " + std::to_string(zones->zones.size() + 1));
            auto& unlockable = object.AddComponent<UnlockableController>();
            unlockable.SetUnlocked(true);
            auto& zone = object.AddComponent<ZoneController>();
            zone.unlockable = &unlockable;
            zones->zones.emplace_back(&zone);
        }
    }

    // Returns the object it was given, so a part can be created and switched off in one
    // expression.
    static eng::GameObject& Hidden(eng::GameObject& object)
    {
        object.SetActive(false);
        return object;
    }

    Upkeep MakeUpkeepRide(const std::string& name = "Ride")
    {
        // Declared outside the batch's scope, so the batch has ended and the ride is fully wired
        // when the registry collects it, while the result is still there to return.
        Upkeep made;
        {
            eng::Engine::Batch batch(engine);
            AttractionController& ride = MakeRide(name, 4, 2);
            made.ride = &ride;
            eng::Transform& root = ride.GetTransform();
            ride.attractionData.attractionName = name;
            // The break chance is at its highest while both fire numbers are zero, so a test about
            // fire sets its own values on the returned ride.
            ride.attractionData.brokenChance = 100.0f;
            ride.attractionData.fireProbability = 0.0f;
            ride.attractionData.fireProbabilityIncrement = 0.0f;
            ride.attractionData.fireCheckPeriod = 20.0f;
            made.normal = &Create("Normal", &root);
            made.burned = &Hidden(Create("Burned", &root));
            made.smoke = &Hidden(Create("Smoke", &root));
            made.fire = &Hidden(Create("Fire", &root));
            ride.normalState = made.normal;
            ride.burnedState = made.burned;
            ride.brokenVFX = made.smoke;
            ride.fireVFX = made.fire;

            eng::GameObject& repair = Hidden(Create("Repair", &root));
            auto& volume = repair.AddComponent<eng::BoxCollider>();
            volume.size = {4.0f, 2.0f, 4.0f};
            volume.isTrigger = true;
            made.area = &repair.AddComponent<AttractionFixingController>();
            made.area->timeout = 2.0f;
            made.area->repeats = false;
            // The trigger sits on the hidden repair object together with its volume, so the area
            // can't be used until that object is switched on.
            repair.AddComponent<InteractionTrigger>().controller = made.area;
            ride.fixingArea = made.area;

            made.seats = &Create("Seat Upgrade", &root).AddComponent<AttractionSeatUpgradeController>();
            made.seats->upgradeData = seatsRecord;
            ride.seatUpgradeController = made.seats;

            eng::GameObject& rebuild = Create("Rebuild", &root);
            // Ten units from the ride's centre, where the repair volume is only four deep, so a
            // player paying for the rebuild isn't standing in the repair area too.
            rebuild.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
            made.rebuild = &rebuild.AddComponent<AttractionReconstructionController>();
            // Ordered by seat level. Only the middle price asks for two resources, so the set
            // covers both one and two rows in use.
            made.rebuild->costs = {Prices({{"money", 50}}), Prices({{"money", 80}, {"wood", 10}}),
                                   Prices({{"money", 120}})};
            made.rebuildArea = &rebuild.AddComponent<AttractionReconstructionSpendController>();
            made.rebuildArea->timeout = 0.5f;
            made.content = &Hidden(Create("Rebuild Area", &rebuild.GetTransform()));
            auto& pad = made.content->AddComponent<eng::BoxCollider>();
            pad.size = {2.0f, 2.0f, 2.0f};
            pad.isTrigger = true;
            // The pad's trigger is on the content, but the controller it calls is on the parent.
            // Hiding the content takes away the pad and leaves the spend controller active.
            made.content->AddComponent<InteractionTrigger>().controller = made.rebuildArea;
            made.rebuild->content = made.content;
            eng::GameObject& label = Create("Label", &made.content->GetTransform());
            made.rows = &label.AddComponent<AttractionReconstructionUIController>();
            // Two rows are enough for the longest price above, money 80 and wood 10.
            for (int i = 0; i < 2; ++i) {
                eng::GameObject& row = Create("Row " + std::to_string(i), &label.GetTransform());
                AttractionReconstructionUIController::Cost cost;
                cost.content = &row;
                cost.icon = &Create("Icon", &row.GetTransform()).AddComponent<eng::ui::Image>();
                cost.label = &Create("Amount", &row.GetTransform()).AddComponent<eng::ui::Label>();
                made.rows->costs.push_back(cost);
                made.labels.push_back(cost.label.Get());
                made.rowObjects.push_back(&row);
            }
            ride.reconstructionController = made.rebuild;
        }
        // Run for each ride made, so the registry's list takes in the new ride without the test
        // having to ask.
        registry->CollectAttractions();
        return made;
    }

    /// Rolls of the breakdown generator, as percents, handed out before its own.
    void Roll(std::vector<float> percents)
    {
        // Percents become fractions, so 25 is queued as 0.25. The vector is taken by value, and
        // the caller's numbers stay as they were.
        for (float& value : percents) {
            value /= 100.0f;
        }
        BreakdownRandom::Of(engine).QueueDraws(percents);
    }

    /// Runs one ride of two riders to its release, where the breakdown roll comes.
    void RunOneRide(AttractionController& ride)
    {
        // Two riders fill the two seats that MakeUpkeepRide opens. On a ride with fewer free seats
        // Seat returns false, and the extra rider is left unseated without an error.
        for (int i = 0; i < 2; ++i) {
            ParkCustomer& rider = MakeCustomer("Rider " + std::to_string(i));
            // Held before being seated, so the switches the ride asks for at the release are
            // recorded and the riders don't walk off before a test can read them.
            HoldStates(rider);
            Seat(ride, rider);
        }
        ride.TryStartAttraction();
        // A tenth of a second past the riding time, which is 2.1 s with the fixture's 2 s ride, so
        // the release has happened when this returns.
        RunFor(ride.attractionData.timeRiding + 0.1);
    }

    AttractionsManager* registry = nullptr;
    ZoneManager* zones = nullptr;
};

}  // namespace rides_test

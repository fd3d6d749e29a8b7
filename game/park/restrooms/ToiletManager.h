#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/util/SceneSingleton.h"

#include <vector>

class Customer;
class StageManager;
class ToiletController;

/// The stage's rest rooms, in scene order, filled at every stage load; sends released riders to the first open
/// rest room with room.
class ToiletManager final : public SceneSingleton<ToiletManager> {
public:
    template <class V>
    void Describe(V& /*v*/)
    {}

    std::vector<eng::Ref<ToiletController>> toilets;

    /// The rest-room roll: false without an open rest room with room; else an integer in 1..99 above 100 minus the rest
    /// room's chance.
    bool WillCustomerGoToBathroom();
    /// Puts the customer in line at the first open rest room with room; false when there is none.
    bool AssignCustomerToToilet(Customer& customer);
    /// Replaces the list with every rest room of the scene, inactive ones included.
    void CollectToilets();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ToiletController* FirstAvailable() const;
    eng::ScopedConnection stageLoaded_;
};

#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/util/SceneSingleton.h"

#include <vector>

class Customer;
class CustomerTaskController;
class PukeController;
class StageManager;
class ToiletController;

/// The stage's rest rooms and every sickness mess lying in the park (oldest first); sends released riders to the
/// first open rest room with room, dirty or not (they queue until it is clean).
///
/// Each stage load adds the rest rooms not listed yet, in reverse scene order, and forgets those that are gone.
class ToiletManager final : public SceneSingleton<ToiletManager> {
public:
    float chanceToGoToBathroom = 100.0f;  ///< percent

    template <class V>
    void Describe(V& v)
    {
        v("chanceToGoToBathroom", chanceToGoToBathroom);
    }

    std::vector<eng::Ref<ToiletController>> toilets;
    std::vector<eng::Ref<PukeController>> pukes;

    /// The rest-room roll: false without an open rest room with room; else a whole percent in 1..100 above 100
    /// minus the chance.
    bool WillCustomerGoToBathroom();
    /// Puts the customer in line at the first open rest room with room; false when there is none.
    bool AssignCustomerToToilet(Customer& customer);
    /// The first clean, open, free rest room whose service point is `task`.
    ToiletController* GetAvailableToilet(const CustomerTaskController* task) const;
    /// The first open rest room that is dirty, or null.
    ToiletController* FindDirtyToilet() const;
    bool DirtyToilet() const { return FindDirtyToilet() != nullptr; }

    void AddPuke(PukeController& puke);
    void RemovePuke(const PukeController& puke);
    /// The oldest mess, or null.
    PukeController* GetPuke() const;
    /// The messes that still exist.
    int PukeCount() const;

    /// Adds every rest room of the scene not listed yet, inactive ones included, and drops those that are gone.
    void CollectToilets();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ToiletController* FirstAvailable() const;
    eng::ScopedConnection stageLoaded_;
};

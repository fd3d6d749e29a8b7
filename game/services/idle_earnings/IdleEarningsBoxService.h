#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/time/Task.h"
#include "game/services/idle_earnings/IdleEarningsBoxView.h"
#include "game/services/idle_earnings/IdleEarningsServiceBase.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>

namespace eng {
class Transform;
}

namespace Bexfield::InternalDevelopment::IdleEarnings {

/// A station's storage box: the stored amount and level, the amount label and fill looks, the resources that fly in
/// from the truck and out to the player, and the player walking in.
class IdleEarningsBoxService final : public IdleEarningsServiceBase {
public:
    static constexpr const char* kBoxLevelKey = "IdleEarningsBoxLevel_";
    static constexpr const char* kResourceAmountKey = "IdleEarningsResourceAmount_";

    IdleEarningsBoxService(const ResourceData& resourceData, std::shared_ptr<const IdleEarningsConfig> config,
                           IdleEarningsBoxView& view);

    bool IsFull() const { return ResourceAmountOnBox() >= Capacity(); }
    void SetActiveCapacityFullUI(bool isActive);
    void UpdateAmountTextView();
    /// The label and the fill looks, from the amount and capacity.
    void SpawnResources();
    /// A pooled view for a flight (the label refreshed); null when the pool is empty.
    eng::GameObject* SpawnResource();
    /// One resource arrives from the truck: the stored amount goes up at once, its view flies in.
    void GetResourceFromTruck(glm::vec3 truckSpawnPoint);
    /// Hands the whole box to the player, one unit at a time over `totalCollectTime`, crediting the currency.
    void GiveResourcesToPlayer(eng::Transform* player, glm::vec3 playerResourcePoint);
    void Bounce();
    /// Refreshes the fill looks with amount / capacity kept within 0..1.
    void RefreshFill();

    int BoxLevel() const;
    /// Stores the level (kept within the capacity list) and refreshes the label.
    void SetBoxLevel(int level);
    int Capacity() const;
    int LevelCount() const { return static_cast<int>(_resourceData.storageCapacities.size()); }
    int ResourceAmountOnBox() const;

    /// The player walked in: its transform and a position (the origin).
    eng::Sink<void(eng::Transform*, glm::vec3)> OnPlayerCollision() { return onPlayerCollision_; }

private:
    std::string Key(const char* prefix) const { return prefix + _resourceData.id; }
    void SetResourceAmountOnBox(int amount);
    void OnTriggerEntered(eng::Collider& other);
    eng::Task Collect(std::weak_ptr<char> life, eng::Ref<eng::GameObject> player, glm::vec3 playerResourcePoint);
    /// The arc flight of one view in its parent's space; `landed` runs when it lands (not when the view goes first).
    eng::Task SendResourceToBoxWithAnimation(std::weak_ptr<char> life, eng::Ref<eng::GameObject> view,
                                             glm::vec3 start, glm::vec3 end, glm::vec3 startScale,
                                             glm::vec3 endScale, std::function<void()> landed);

    eng::Ref<IdleEarningsBoxView> _boxView;
    ResourceData _resourceData;
    eng::Signal<void(eng::Transform*, glm::vec3)> onPlayerCollision_;
    eng::ScopedConnection trigger_;
};

}  // namespace Bexfield::InternalDevelopment::IdleEarnings

#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
#include "game/framework/economy/CurrencyAmount.h"
#include "game/player/characters/PlayerController.h"
#include "game/player/interaction/InteractionActor.h"
#include "game/player/interaction/InteractionTrigger.h"
#include "game/progression/unlocks/UnlockableController.h"
#include "tests/game/player/carrying/CarryingFixture.h"
#include "tests/game/player/interaction/InteractionFixture.h"

#include <glm/glm.hpp>

#include <string>
#include <utility>
#include <vector>

namespace unlock_areas_test {

/// An unlockable whose remaining costs a test can set directly.
class TestUnlockable : public UnlockableController {
public:
    void SetRemaining(std::size_t index, double value) { currentCosts_.at(index).SetValue(value); }
};

/// A player the areas serve: a small box with a player controller driven by a test motor.
struct TestPlayer {
    eng::GameObject* object = nullptr;
    interaction_test::TestMotor* motor = nullptr;
    PlayerController* player = nullptr;
    InteractionActor* actor = nullptr;

    void Walk(const glm::vec3& velocity) const { motor->SetVelocity(velocity); }
    void StandStill() const { motor->SetVelocity(glm::vec3(0.0f)); }
    void MoveTo(const glm::vec3& position) const { object->GetTransform().SetPosition(position); }
};

/// The economy and resource kinds of the carrying tests, one physics step per frame, and pay areas 2 m wide.
class UnlockAreaFixture : public carrying_test::CarryingFixture {
protected:
    static inline const glm::vec3 kOutside{20.0f, 0.0f, 0.0f};
    using Price = std::vector<std::pair<std::string, double>>;

    UnlockAreaFixture() { engine.GetTime().SetFixedDeltaTime(static_cast<float>(engine.Config().frameDelta)); }

    std::vector<IdleFramework::CurrencyAmount> Amounts(const Price& price)
    {
        std::vector<IdleFramework::CurrencyAmount> list;
        for (const auto& [id, value] : price) {
            list.push_back(Amount(value, id));
        }
        return list;
    }

    /// Call inside a batch, before the components that look the unlockable up.
    TestUnlockable& AddUnlockable(eng::GameObject& object, const Price& price, bool instaUnlocked = true)
    {
        auto& unlockable = object.AddComponent<TestUnlockable>();
        unlockable.costsA = Amounts(price);
        unlockable.instaUnlocked = instaUnlocked;
        return unlockable;
    }

    /// An object with an unlockable of `price`, the area, and its trigger, built together as a scene load does.
    template <class Area>
    std::pair<Area*, TestUnlockable*> MakeArea(const Price& price, const std::string& name = "Area")
    {
        eng::Engine::Batch batch(engine);
        eng::GameObject& object = Create(name);
        auto& volume = object.AddComponent<eng::BoxCollider>();
        volume.size = {2.0f, 2.0f, 2.0f};
        volume.isTrigger = true;
        TestUnlockable& unlockable = AddUnlockable(object, price);
        auto& area = object.AddComponent<Area>();
        auto& trigger = object.AddComponent<InteractionTrigger>();
        trigger.controller = &area;
        return {&area, &unlockable};
    }

    TestPlayer MakePlayer(const glm::vec3& position = kOutside)
    {
        TestPlayer made;
        eng::Engine::Batch batch(engine);
        made.object = &Create("Player");
        made.object->GetTransform().SetPosition(position);
        made.object->AddComponent<eng::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        made.motor = &made.object->AddComponent<interaction_test::TestMotor>();
        made.player = &made.object->AddComponent<PlayerController>();
        made.player->motors = {made.motor};
        made.actor = &made.object->AddComponent<InteractionActor>();
        made.actor->actorType = InteractionActorType::Player;
        return made;
    }
};

}  // namespace unlock_areas_test

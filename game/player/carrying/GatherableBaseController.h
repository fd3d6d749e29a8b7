#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/framework/save/ISavedEntityListener.h"
#include "game/player/carrying/ResourceType.h"
#include "game/player/characters/ToolType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "game/framework/ui/ProgressBar.h"
#include "game/player/carrying/ResourceGenerator.h"

class GathererController;

/// A gatherable resource node: health, the resource kind it yields and how much, and the events a zone listens to.
/// This base only announces hits; the nodes of the park derive from it. Saved: "currentHealth".
class GatherableBaseController : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kCurrentHealthKey = "currentHealth";

    enum class RespawnType : std::int32_t { Resource = 0, Fragments = 1 };

    eng::Ref<ResourceGenerator> generator;  ///< flies what the node yields
    int resourcesAmount = 0;                ///< pick-ups the node yields in all
    int resourcesAmountPerHit = 1;
    std::shared_ptr<::ResourceType> resourceType;
    eng::Ref<eng::GameObject> resource;  ///< the node's visible model
    bool doesRespawn = false;
    float respawnTimeout = 0.0f;  ///< seconds of game time
    float maxHealth = 10.0f;
    float currentHealth = -1.0f;  ///< below 0: not set, full health at creation
    eng::Ref<ProgressBar> healthBar;

    template <class V>
    void Describe(V& v)
    {
        DescribeGatherable(v);
    }

    virtual ::ToolType ToolType() const { return ::ToolType::None; }
    virtual const std::shared_ptr<::ResourceType>& ResourceType() const { return resourceType; }
    virtual bool IsDepleted() const { return false; }
    virtual bool IsDead() const { return false; }
    float Health() const { return maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f; }
    virtual bool ActivateHealthBar() const { return true; }
    virtual bool DoesRespawn() const { return doesRespawn; }

    /// Whether the gatherer may work this node; nothing in the game asks.
    virtual bool IsGatherable(GathererController& gatherer);
    /// One tool hit of `hits` swings.
    virtual void ResourceHit(GathererController& gatherer, int hits);
    /// What a hit threw out: `spawnedResources` pick-ups.
    virtual void OnResourceHitResult(GathererController& gatherer, int hits, int spawnedResources);
    virtual void ResourceHitAnimation(int hits);
    /// Shows or hides the health bar by ActivateHealthBar and sets it to Health.
    virtual void UpdateHealhBar(bool instant);
    virtual void DepletGatherable() {}

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

    eng::Sink<void()> OnGatherableHit() { return onGatherableHit_; }
    /// Never raised: nodes do not announce their spawn.
    eng::Sink<void()> OnGatherableSpawn() { return onGatherableSpawn_; }
    eng::Sink<void()> OnGatherableDespawn() { return onGatherableDespawn_; }
    eng::Sink<void()> OnGatherableResourceCollected() { return onGatherableResourceCollected_; }

protected:
    template <class V>
    void DescribeGatherable(V& v)
    {
        v("generator", generator);
        v("resourcesAmount", resourcesAmount);
        v("resourcesAmountPerHit", resourcesAmountPerHit);
        v("resourceType", resourceType);
        v("resource", resource);
        v("doesRespawn", doesRespawn);
        v("respawnTimeout", respawnTimeout);
        v("maxHealth", maxHealth);
        v("currentHealth", currentHealth);
        v("healthBar", healthBar);
    }

    void OnCreate() override;
    /// Full health when none was authored; every node runs it first at creation.
    void InitHealth();

    eng::Signal<void()> onGatherableHit_;
    eng::Signal<void()> onGatherableSpawn_;
    eng::Signal<void()> onGatherableDespawn_;
    eng::Signal<void()> onGatherableResourceCollected_;
};

constexpr std::array<std::pair<GatherableBaseController::RespawnType, std::string_view>, 2> EnumNames(
    GatherableBaseController::RespawnType*)
{
    return {{{GatherableBaseController::RespawnType::Resource, "Resource"},
             {GatherableBaseController::RespawnType::Fragments, "Fragments"}}};
}

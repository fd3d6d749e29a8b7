#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/GameObject.h"
#include "game/player/carrying/GatherableBaseController.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/player/carrying/GatherableGatherController.h"

/// The node of the park's zones: it loses health per hit, throws one pick-up per resource, shows the damage model
/// of its health band, and shrinks away when exhausted. It counts the pick-ups the player has collected and saves
/// at once on each, so a restart finds it as it was; pick-ups still lying about at a restart are lost, and the
/// health comes back from the collected count so that those resources can be gathered again.
///
/// Saved: "numOfResourcesCollected" and "currentHealth" (the health the collected count leaves).
///
/// Yield: no node ever yields more than `resourcesAmount`, whatever its health and amount per hit; the killing hit
/// throws whatever is left.
class GatherableInStatesController : public GatherableBaseController {
public:
    static constexpr const char* kCollectedKey = "numOfResourcesCollected";
    static constexpr float kDespawnSeconds = 0.7f;
    static constexpr const char* kSpawnCall = "Spawn";

    ::ToolType toolType = ::ToolType::None;
    std::string gatherFx;  ///< template of the hit effect, made under the node; none when empty
    eng::Ref<eng::Animator> animator;
    std::vector<eng::Ref<eng::GameObject>> states;  ///< damage models, most damaged first, intact last
    bool wasHit = false;
    eng::Ref<GatherableGatherController> gatherController;  ///< on the same object, found at creation
    float numOfResourcesCollected = 0.0f;
    float spawnedResources = 0.0f;

    template <class V>
    void Describe(V& v)
    {
        DescribeGatherable(v);
        v("toolType", toolType);
        v("gatherFx", gatherFx);
        v("animator", animator);
        v("states", states);
    }

    ::ToolType ToolType() const override { return toolType; }
    bool IsDead() const override { return currentHealth <= 0.0f; }
    bool IsDepleted() const override;
    bool ActivateHealthBar() const override;
    bool IsGatherable(GathererController& /*gatherer*/) override { return !IsDepleted(); }

    void ResourceHit(GathererController& gatherer, int hits) override;
    void OnResourceHitResult(GathererController& gatherer, int hits, int spawned) override;
    void ResourceHitAnimation(int hits) override;
    void UpdateHealhBar(bool instant) override;

    virtual void Respawn(bool spawnImmediate);
    virtual void Despawn(bool instant);
    /// Shows the one damage model of the current health band.
    virtual void UpdateStates();

    /// The pick-ups still to throw.
    int ResourcesLeft() const;

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

protected:
    void OnCreate() override;

private:
    void Spawn();
    void ResourceCollected();
    /// The health the collected count leaves, as saved.
    int SavedHealth() const;
};

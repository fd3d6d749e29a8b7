#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "game/framework/save/ISavedEntityListener.h"

class CollectibleController;

/// A pick-up that the park's author placed in the scene (the coins by the entrance): it can be taken once per save.
/// Taking it is written into its entity's bag at once, since the pick-up's object goes with it; a save that says it
/// was taken removes it when the bag arrives. Pick-ups made while playing (flights, drops) need none of this.
class PlacedPickupController final : public eng::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    static constexpr const char* kCollectedKey = "collected";

    template <class V>
    void Describe(V& v)
    {
        v("collectible", collectible);
    }

    void SaveState(EntitySaveSystem::SavedEntityData& saveData) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& saveData) override;

    bool Collected() const { return collected_; }

    eng::Ref<CollectibleController> collectible;  ///< on the same object, found at creation when not set

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { collect_.Reset(); }

private:
    void OnCollected();

    bool collected_ = false;
    eng::ScopedConnection collect_;
};

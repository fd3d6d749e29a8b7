#pragma once

#include "engine/scene/Component.h"
#include "game/framework/save/ISavedEntityListener.h"

namespace EntitySaveSystem {

/// A minimal saved component: one int under "value".
class SavedObjectController final : public eng::Component, public ISavedEntityListener {
public:
    static constexpr const char* kValueKey = "value";

    template <class V>
    void Describe(V& v)
    {
        v("value", value);
    }

    int Value() const { return value; }
    /// Stores the value and marks the save dirty, without saving now.
    void SetValue(int newValue);

    void SaveState(SavedEntityData& saveData) override;
    void LoadSavedState(SavedEntityData& saveData) override;

    int value = 0;

protected:
    void OnCreate() override;
};

}  // namespace EntitySaveSystem

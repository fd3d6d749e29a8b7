#pragma once

namespace EntitySaveSystem {

class SavedEntityData;

/// A saved component. It writes its state into its entity's bag and reads it back from there; it reads every key
/// with a default (as a rule its current value), so an empty bag leaves it in its default state.
class ISavedEntityListener {
public:
    virtual ~ISavedEntityListener() = default;
    /// Writes the component's current state into the bag.
    virtual void SaveState(SavedEntityData& saveData) = 0;
    /// Reads the component's state from the bag and applies it.
    virtual void LoadSavedState(SavedEntityData& saveData) = 0;
};

}  // namespace EntitySaveSystem

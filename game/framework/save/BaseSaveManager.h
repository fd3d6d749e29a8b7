#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveStore.h"
#include "engine/time/Routine.h"
#include "game/framework/save/TaskController.h"

#include <string>

namespace EntitySaveSystem {

class SavedEntity;

/// Where the manager keeps its setting; the store uses its own location whatever this holds.
enum class SaveLocation { SettingsStore = 0, PersistentDataFolder = 1 };

namespace Base {

/// Keeps a save graph in memory, reads it from the engine's save store at start, and writes it back every 2 s of
/// game time while something changed, on focus loss and when destroyed. The graph type knows how to become a
/// save value and back (ToSaveValue / FromSaveValue).
template <class TSavedData>
class BaseSaveManager : public eng::Component {
public:
    template <class V>
    void Describe(V& v)
    {
        v("saveKey", saveKey);
        v("loadingEnabled", loadingEnabled);
        v("savingEnabled", savingEnabled);
        v("autoLoad", autoLoad);
        v("logging", logging);
        v("autoSave", autoSave);
    }

    void Init(bool refresh)
    {
        if (!init || refresh) {
            init = true;
            OnInit();
        }
    }

    void LoadData()
    {
        eng::SaveStore* store = Store();
        if (!loadingEnabled || store == nullptr || !store->Exists()) {
            return;
        }
        std::optional<eng::SaveValue> stored = store->Load(saveKey);
        TSavedData loaded = stored ? TSavedData::FromSaveValue(std::move(*stored)) : TSavedData{};
        Init(false);
        OnFixData(loaded);
        OnLoadData(loaded);
        savedData = std::move(loaded);
    }

    void SaveData()
    {
        if (!savingEnabled || saving) {
            return;
        }
        eng::SaveStore* store = Store();
        isDirty = false;
        saving = true;
        struct Guard {  // a failed write must never leave the manager stuck in "saving"
            bool& flag;
            ~Guard() { flag = false; }
        } guard{saving};
        Init(false);
        OnFixData(savedData);
        OnSaveData(savedData);
        if (store == nullptr) {
            LogMissingStore();
            isDirty = true;
            return;
        }
        // Written straight from the bags: building a tree of save values first is a good part of a large park's save.
        if (!store->Save(saveKey, [this](std::string& out) { return savedData.Encode(out); })) {
            isDirty = true;  // not written: the next autosave step tries again
        }
    }

    void Refresh()
    {
        Init(true);
        OnFixData(savedData);
        OnLoadData(savedData);
    }

    void ResetData()
    {
        Init(false);
        OnResetData(savedData);
    }

    void SetDirty() { isDirty = true; }
    bool IsDirty() const { return isDirty; }
    bool IsSaving() const { return saving; }
    bool IsInitialised() const { return init; }
    bool AutoSave() const { return autoSave; }
    void ToggleAutoSave(bool enabled) { autoSave = enabled; }
    void Log(std::string_view message) const
    {
        if (logging) {
            eng::log::Info("{}", message);
        }
    }
    TSavedData& SavedData() { return savedData; }

    std::string saveKey = "save_data";
    SaveLocation saveLocation = SaveLocation::SettingsStore;
    bool loadingEnabled = true;
    bool savingEnabled = true;
    bool autoLoad = true;
    bool logging = false;
    bool autoSave = false;

protected:
    void OnStart() override
    {
        if (autoLoad) {
            LoadData();
        }
        StartRoutine(AutoSaveLoop());
    }
    void OnFocus(bool hasFocus) override
    {
        if (!hasFocus) {
            SaveNow();
        }
    }
    void OnDestroy() override { SaveNow(); }

    virtual void OnInit() {}
    virtual void OnSaveData(TSavedData& /*data*/) {}
    virtual void OnLoadData(TSavedData& /*data*/) {}
    virtual void OnFixData(TSavedData& /*data*/) {}
    virtual void OnResetData(TSavedData& /*data*/) {}
    virtual void OnEntityAdded(TSavedData& /*data*/, SavedEntity& /*entity*/) {}

    TSavedData savedData;
    eng::Ref<Util::TaskController> taskController;  ///< the main-thread queue on the manager's object
    bool isDirty = false;
    bool saving = false;
    bool init = false;

private:
    /// One save per step: a listener that marks the save dirty while it is written waits for the next step.
    eng::Routine AutoSaveLoop()
    {
        while (true) {
            if (init && savingEnabled && !saving && isDirty) {
                SaveData();
            }
            co_await eng::WaitSeconds(2.0);
        }
    }

    void SaveNow()
    {
        Log("[SaveManager] Atempting a Save");
        SaveData();
        Log("[SaveManager] Saved");
    }

    eng::SaveStore* Store() const { return GetEngine().template FindService<eng::SaveStore>(); }
    void LogMissingStore()
    {
        if (!missingStoreLogged_) {
            missingStoreLogged_ = true;
            eng::log::Warn("[SaveManager] No save store: the game is not saved");
        }
    }
    bool missingStoreLogged_ = false;
};

}  // namespace Base
}  // namespace EntitySaveSystem

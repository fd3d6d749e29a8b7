#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveStore.h"
#include "engine/time/Routine.h"

#include <optional>
#include <string>
#include <vector>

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
            graphRead_ = true;  // nothing to read: this run's saves start the file
            return;
        }
        TSavedData loaded;
        const eng::AtomicFile::LoadStatus status =
            store->Read(saveKey, [&](eng::SaveValue* value, std::string& reason) {
                if (value == nullptr) {
                    reason = fmt::format("it holds no \"{}\"", saveKey);
                    return eng::SaveStore::Reading::Unusable;
                }
                std::vector<std::string> problems;
                std::optional<TSavedData> graph = TSavedData::Read(*value, problems, reason);
                if (!graph) {
                    return eng::SaveStore::Reading::Unusable;
                }
                loaded = std::move(*graph);
                if (!problems.empty()) {
                    reason = fmt::format("{} entries of its save graph are left out", problems.size());
                    return eng::SaveStore::Reading::Partly;
                }
                return eng::SaveStore::Reading::Whole;
            });
        // Unreadable: the damaged files are kept aside, so the fresh graph's saves cannot write over them.
        if (status != eng::AtomicFile::LoadStatus::Loaded) {
            loaded = TSavedData{};
        }
        graphRead_ = true;
        Init(false);
        OnFixData(loaded);
        OnLoadData(loaded);
        savedData = std::move(loaded);
    }

    void SaveData() { Save(); }

    /// Asks the changed entities to write their bags, as the next save does first, without writing: the graph then
    /// holds what the next save (the quit save, say) writes. Nothing happens before this run's graph was read.
    void CollectChanges()
    {
        if (!graphRead_ || saving) {
            return;
        }
        Init(false);
        OnFixData(savedData);
        OnSaveData(savedData);
    }

    /// Whether this run has read its graph from the store, or found there was none: saves wait for it.
    bool HasReadGraph() const { return graphRead_; }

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
        graphRead_ = true;  // read, found absent, or not to be read at all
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
    bool isDirty = false;
    bool saving = false;
    bool init = false;
    bool graphRead_ = false;  ///< this run's graph was read from the store, or found absent

private:
    /// The save itself: false when it was not handed to the store (saving disabled or running, the graph not read
    /// yet, no store, a graph the store refuses).
    bool Save()
    {
        if (!savingEnabled || saving) {
            return false;
        }
        if (!graphRead_) {
            // Before the start hook has read the player's graph, the graph in memory holds only empty bags.
            eng::log::Debug("[SaveManager] Save skipped: the saved game has not been read yet");
            return false;
        }
        eng::SaveStore* store = Store();
        isDirty = false;
        saving = true;
        struct Guard {  // a failed save must never leave the manager stuck in "saving"
            bool& flag;
            ~Guard() { flag = false; }
        } guard{saving};
        Init(false);
        OnFixData(savedData);
        OnSaveData(savedData);
        if (store == nullptr) {
            LogMissingStore();
            isDirty = true;
            return false;
        }
        // Encoded here, straight from the bags; written and synced by the store's background writer, which keeps
        // a failed write and tries it again itself.
        if (!store->SaveInBackground(saveKey, [this](std::string& out) { return savedData.Encode(out); })) {
            isDirty = true;  // refused: the next autosave step tries again
            return false;
        }
        return true;
    }

    /// One save per step: a listener that marks the save dirty while it is written waits for the next step.
    eng::Routine AutoSaveLoop()
    {
        while (true) {
            if (init && savingEnabled && !saving && isDirty) {
                SaveData();
            }
            if (eng::SaveStore* store = Store()) {
                store->ReportWrites();
            }
            co_await eng::WaitSeconds(2.0);
        }
    }

    /// Focus loss and destruction: the save, and the wait until it is on the disk (the device may end the game
    /// right after).
    void SaveNow()
    {
        Log("[SaveManager] Atempting a Save");
        bool saved = Save();
        if (eng::SaveStore* store = Store(); store != nullptr && graphRead_) {
            saved = store->WaitForWrites() && saved;
        }
        Log(saved ? "[SaveManager] Saved" : "[SaveManager] Not saved");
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

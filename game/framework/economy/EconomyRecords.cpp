/*
 * Keeps one shared object per currency and upgrade id, filled from JSON files or by code, and
 * turns ids in data files into those objects. Loading and adding both look an id up before they
 * store anything, so pointers already handed out stay valid and ids stay unique. The JSON readers
 * have no engine parameter and therefore go through the running engine's store, which must be
 * filled before they meet an id. Writing is the reverse: a record goes out as its id alone.
 */
#include "game/framework/economy/EconomyRecords.h"

#include "engine/data/Records.h"
#include "engine/scene/Engine.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/UpgradeData.h"

#include <fmt/format.h>

#include <string>

namespace IdleFramework {
namespace {

template <class T>
std::shared_ptr<T> FindById(const std::vector<std::shared_ptr<T>>& records, std::string_view id)
{
    // A linear scan with an exact, case-sensitive match; both loading and scene reading come
    // through here.
    for (const auto& record : records) {
        if (record->id == id) {
            return record;
        }
    }
    return nullptr;
}

/// Merges one file into `records`; false when the file could not be used at all.
template <class T>
bool LoadInto(const std::filesystem::path& path, std::vector<std::shared_ptr<T>>& records)
{
    eng::data::RecordSet<T> set = eng::data::LoadRecords<T>(path);
    // Logged before the check below, so the reasons for an unusable file are reported too.
    set.diagnostics.Log();
    if (!set.loaded) {
        return false;
    }
    for (T& loaded : set.records) {
        // The known object is updated in place because others may hold it; copying the whole
        // record over it would also reset live state such as a currency's mirrored amount. The
        // search covers records added earlier in this loop, so an id that occurs twice in one file
        // gives one object with the later title and icon.
        if (std::shared_ptr<T> known = FindById(records, loaded.id)) {
            known->title = loaded.title;
            known->icon = loaded.icon;
            continue;
        }
        records.push_back(std::make_shared<T>(std::move(loaded)));
    }
    return true;
}

template <class T>
std::shared_ptr<T> AddRecord(std::vector<std::shared_ptr<T>>& records, std::string_view id, std::string_view title,
                             std::string_view icon)
{
    // For a known id the title and icon arguments are ignored, unlike in LoadInto, where the newer
    // ones win.
    if (std::shared_ptr<T> known = FindById(records, id)) {
        return known;
    }
    auto record = std::make_shared<T>();
    record->id = std::string(id);
    record->title = std::string(title);
    record->icon = std::string(icon);
    records.push_back(record);
    return record;
}

template <class T>
bool ReadRecordId(const nlohmann::json& json, std::shared_ptr<T>& record, eng::data::ReadContext& context,
                  std::string_view kind, std::string_view file)
{
    // An explicit null is a valid value and clears the reference, whereas the error paths below
    // return false and leave the caller's record as it was.
    if (json.is_null()) {
        record.reset();
        return true;
    }
    if (!json.is_string()) {
        context.Error(fmt::format("expected the id of a {} record, or null", kind));
        return false;
    }
    const std::string& id = json.get_ref<const std::string&>();
    EconomyRecords* records = EconomyRecords::Current();
    std::shared_ptr<T> found;
    if (records != nullptr) {
        // Chosen at compile time, so a type other than CurrencyData is looked up among the
        // upgrades; a third record type would need its own branch.
        if constexpr (std::is_same_v<T, CurrencyData>) {
            found = records->FindCurrency(id);
        } else {
            found = records->FindUpgrade(id);
        }
    }
    // Also reached when there is no store at all, so an id read before loading is reported as
    // unknown.
    if (found == nullptr) {
        context.Error(fmt::format("unknown {} \"{}\" (not a record of records/{})", kind, id, file));
        return false;
    }
    record = std::move(found);
    return true;
}

}  // namespace

EconomyRecords* EconomyRecords::Current()
{
    eng::Engine* engine = eng::Engine::Current();
    return engine != nullptr ? engine->FindService<EconomyRecords>() : nullptr;
}

EconomyRecords& EconomyRecords::Of(eng::Engine& engine)
{
    return engine.Service<EconomyRecords>();
}

bool EconomyRecords::Load(const std::filesystem::path& recordsDir)
{
    // Both results are taken before they are combined; joining the calls with && would skip the
    // upgrades whenever the currencies failed.
    const bool currencies = LoadInto(recordsDir / kCurrenciesFile, currencies_);
    const bool upgrades = LoadInto(recordsDir / kUpgradesFile, upgrades_);
    return currencies && upgrades;
}

std::shared_ptr<CurrencyData> EconomyRecords::AddCurrency(std::string_view id, std::string_view title,
                                                          std::string_view icon)
{
    return AddRecord(currencies_, id, title, icon);
}

std::shared_ptr<UpgradeData> EconomyRecords::AddUpgrade(std::string_view id, std::string_view title,
                                                        std::string_view icon)
{
    return AddRecord(upgrades_, id, title, icon);
}

std::shared_ptr<CurrencyData> EconomyRecords::FindCurrency(std::string_view id) const
{
    return FindById(currencies_, id);
}

std::shared_ptr<UpgradeData> EconomyRecords::FindUpgrade(std::string_view id) const
{
    return FindById(upgrades_, id);
}

bool FromJson(const nlohmann::json& json, std::shared_ptr<CurrencyData>& record, eng::data::ReadContext& context)
{
    return ReadRecordId(json, record, context, "currency", EconomyRecords::kCurrenciesFile);
}

nlohmann::json ToJson(const std::shared_ptr<CurrencyData>& record)
{
    // An empty reference is written as null, which ReadRecordId reads back as empty.
    return record != nullptr ? nlohmann::json(record->id) : nlohmann::json(nullptr);
}

bool FromJson(const nlohmann::json& json, std::shared_ptr<UpgradeData>& record, eng::data::ReadContext& context)
{
    return ReadRecordId(json, record, context, "upgrade", EconomyRecords::kUpgradesFile);
}

nlohmann::json ToJson(const std::shared_ptr<UpgradeData>& record)
{
    return record != nullptr ? nlohmann::json(record->id) : nlohmann::json(nullptr);
}

}  // namespace IdleFramework

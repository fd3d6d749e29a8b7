#pragma once

#include "engine/data/ReadContext.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
}

namespace IdleFramework {

class CurrencyData;
class UpgradeData;

/// The economy's configuration records for one run: data/records/currencies.json and upgrades.json. Each record
/// is one shared object, so every controller, amount and view that names it sees the same mirror. Kept as a
/// service of the engine, and loaded before the first scene is built, because scenes name records by id.
class EconomyRecords {
public:
    static constexpr const char* kCurrenciesFile = "currencies.json";
    static constexpr const char* kUpgradesFile = "upgrades.json";

    /// The records of the running engine; nullptr when no engine runs or none were loaded or added.
    static EconomyRecords* Current();
    static EconomyRecords& Of(eng::Engine& engine);

    /// Reads both files from `recordsDir` (data/records). Problems are logged with file, record and field; a file
    /// that cannot be used at all gives false and leaves the records it would have replaced as they were. A record
    /// whose id is known already keeps its object and takes the new title and icon.
    bool Load(const std::filesystem::path& recordsDir);

    /// Adds a record made by code (tests, tools); a record of a known id is returned unchanged instead.
    std::shared_ptr<CurrencyData> AddCurrency(std::string_view id, std::string_view title = {},
                                              std::string_view icon = {});
    std::shared_ptr<UpgradeData> AddUpgrade(std::string_view id, std::string_view title = {},
                                            std::string_view icon = {});

    std::shared_ptr<CurrencyData> FindCurrency(std::string_view id) const;
    std::shared_ptr<UpgradeData> FindUpgrade(std::string_view id) const;
    const std::vector<std::shared_ptr<CurrencyData>>& Currencies() const { return currencies_; }
    const std::vector<std::shared_ptr<UpgradeData>>& Upgrades() const { return upgrades_; }

private:
    std::vector<std::shared_ptr<CurrencyData>> currencies_;
    std::vector<std::shared_ptr<UpgradeData>> upgrades_;
};

// In data files a record is named by its id ("currencyData": "money"); the reader looks it up among the loaded
// records at once, so an unknown id is reported with the file, object and field that name it. null means none.
bool FromJson(const nlohmann::json& json, std::shared_ptr<CurrencyData>& record, eng::data::ReadContext& context);
nlohmann::json ToJson(const std::shared_ptr<CurrencyData>& record);
bool FromJson(const nlohmann::json& json, std::shared_ptr<UpgradeData>& record, eng::data::ReadContext& context);
nlohmann::json ToJson(const std::shared_ptr<UpgradeData>& record);

}  // namespace IdleFramework

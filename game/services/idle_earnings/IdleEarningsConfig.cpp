/*
 * Reads, checks and hands out the stations' configurations. Load adds the records of one file to a
 * service held by the engine, and JSON that names a configuration by id is resolved against that
 * service into a shared pointer. Validation corrects out-of-range numbers but only reports missing
 * ids and lists, so users of a record must still cope with an empty capacity list.
 */
#include "game/services/idle_earnings/IdleEarningsConfig.h"

#include "engine/core/Log.h"
#include "engine/data/Records.h"
#include "engine/scene/Engine.h"
#include "game/framework/economy/EconomyRecords.h"
#include "game/framework/economy/UpgradeData.h"

#include <fmt/format.h>

#include <algorithm>

namespace Bexfield::InternalDevelopment::IdleEarnings {

void ResourceData::Validate(eng::data::ReadContext& context)
{
    if (id.empty()) {
        context.Error("id", "a station's resource needs its currency id");
    }
    if (truckCapacities.empty()) {
        context.Error("truckCapacities", fmt::format("resource \"{}\" has no truck capacity for level 0", id));
    }
    if (storageCapacities.empty()) {
        context.Error("storageCapacities", fmt::format("resource \"{}\" has no box capacity for level 0", id));
    }
    const auto negative = [](int value) { return value < 0; };
    // Both lists are tested before either is changed, so a resource gives one message however many
    // entries are negative: 5, -2, 8 becomes 5, 0, 8.
    if (std::ranges::any_of(truckCapacities, negative) || std::ranges::any_of(storageCapacities, negative)) {
        context.Error(fmt::format("resource \"{}\": a capacity below 0 is read as 0", id));
        std::ranges::replace_if(truckCapacities, negative, 0);
        std::ranges::replace_if(storageCapacities, negative, 0);
    }
}

void IdleEarningsConfig::Validate(eng::data::ReadContext& context)
{
    if (truckTravelTime <= 0) {
        context.Error("truckTravelTime", fmt::format("a trip must last at least 1 s (read {}); 1 is used", truckTravelTime));
        truckTravelTime = 1;
    }
    if (truckRvDuration < 0 || truckRvCooldownTime < 0 || truckRvDailyLimit < 0) {
        context.Error("the speed-up's duration, cooldown and daily limit cannot be below 0; 0 is used");
        // Only the negative values change; the other settings keep what was read.
        truckRvDuration = std::max(truckRvDuration, 0);
        truckRvCooldownTime = std::max(truckRvCooldownTime, 0);
        truckRvDailyLimit = std::max(truckRvDailyLimit, 0);
    }
}

const ResourceData* IdleEarningsConfig::GetResourceData(std::string_view resourceId) const
{
    // The lookup table is built on the first call and kept, so entries added to or renamed in the
    // list after that are not noticed.
    if (!built_) {
        built_ = true;
        for (std::size_t i = 0; i < resourceData.size(); ++i) {
            // Positions are stored, not pointers, so the table stays right when the configuration
            // is moved. With the ids a, b, a the table holds a at 0 and b at 1, and a is also
            // noted as a duplicate.
            if (!table_.emplace(resourceData[i].id, i).second) {
                duplicates_.push_back(resourceData[i].id);
            }
        }
    }
    // Checked before the table, which does hold the first of the doubled entries; an ambiguous
    // resource is refused instead of silently using that one.
    if (std::ranges::find(duplicates_, resourceId) != duplicates_.end()) {
        eng::log::Error("[IdleEarningsConfig] {}: resource \"{}\" is listed twice; its station is not set up", id,
                        resourceId);
        return nullptr;
    }
    auto found = table_.find(resourceId);
    if (found == table_.end()) {
        eng::log::Error("[IdleEarningsConfig] {}: no entry for resource \"{}\"; its station is not set up", id,
                        resourceId);
        return nullptr;
    }
    // Points into this configuration's own list, so it is valid only while the configuration lives
    // and the list is not resized.
    return &resourceData[found->second];
}

IdleEarningsConfigs* IdleEarningsConfigs::Current()
{
    eng::Engine* engine = eng::Engine::Current();
    return engine != nullptr ? engine->FindService<IdleEarningsConfigs>() : nullptr;
}

IdleEarningsConfigs& IdleEarningsConfigs::Of(eng::Engine& engine)
{
    return engine.Service<IdleEarningsConfigs>();
}

bool IdleEarningsConfigs::Load(const std::filesystem::path& recordsDir)
{
    const std::filesystem::path path = recordsDir / kFile;
    if (!std::filesystem::exists(path)) {
        return true;
    }
    eng::data::RecordSet<IdleEarningsConfig> set = eng::data::LoadRecords<IdleEarningsConfig>(path);
    // Logged before the result is tested, so the messages appear for a file that loaded as well as
    // for one that did not.
    set.diagnostics.Log();
    if (!set.loaded) {
        return false;
    }
    for (IdleEarningsConfig& config : set.records) {
        Add(std::move(config));
    }
    return true;
}

std::shared_ptr<IdleEarningsConfig> IdleEarningsConfigs::Add(IdleEarningsConfig config)
{
    // A later record replaces an earlier one with the same id, also within one file. Whoever
    // already holds the old shared pointer keeps the old record. The comparison has to run before
    // the move below empties the id.
    std::erase_if(configs_, [&config](const auto& known) { return known->id == config.id; });
    configs_.push_back(std::make_shared<IdleEarningsConfig>(std::move(config)));
    return configs_.back();
}

std::shared_ptr<IdleEarningsConfig> IdleEarningsConfigs::Find(std::string_view id) const
{
    for (const auto& config : configs_) {
        if (config->id == id) {
            return config;
        }
    }
    return nullptr;
}

bool FromJson(const nlohmann::json& json, std::shared_ptr<IdleEarningsConfig>& record, eng::data::ReadContext& context)
{
    if (json.is_null()) {
        record.reset();
        return true;
    }
    if (!json.is_string()) {
        context.Error("expected the id of an idle-earnings configuration, or null");
        return false;
    }
    const std::string& id = json.get_ref<const std::string&>();
    IdleEarningsConfigs* configs = IdleEarningsConfigs::Current();
    std::shared_ptr<IdleEarningsConfig> found = configs != nullptr ? configs->Find(id) : nullptr;
    if (found == nullptr) {
        context.Error(fmt::format("unknown idle-earnings configuration \"{}\" (not a record of records/{})", id,
                                  IdleEarningsConfigs::kFile));
        return false;
    }
    // The target is written only once the id is resolved, so a failed read leaves the earlier
    // value in place.
    record = std::move(found);
    return true;
}

nlohmann::json ToJson(const std::shared_ptr<IdleEarningsConfig>& record)
{
    // Only the id is written, or null for no configuration, which are the two forms FromJson
    // accepts.
    return record != nullptr ? nlohmann::json(record->id) : nlohmann::json(nullptr);
}

}  // namespace Bexfield::InternalDevelopment::IdleEarnings

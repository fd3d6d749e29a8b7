/*
 * Converts the save graph between its bags in memory and the stored form. Writing has two routes
 * that must agree byte for byte: ToSaveValue builds a value tree, while Encode appends the JSON
 * text directly. For reading, BagsOf finds the entities object and ReadBags moves its values into
 * fresh bags. Read runs this strictly and can reject the value; FromSaveValue keeps whatever fits.
 */
#include "game/framework/save/SaveData.h"

#include "engine/core/Log.h"
#include "engine/store/SaveValueJson.h"

#include <algorithm>
#include <vector>

namespace EntitySaveSystem {
namespace {

// Encode spells both key names out in its literals, so a change here has to be made there too.
constexpr const char* kEntitiesKey = "entities";
constexpr const char* kDataKey = "data";
/// Problems listed one by one before the rest are only counted, so a wrecked graph cannot flood the log.
constexpr std::size_t kProblemsLogged = 10;

eng::SaveValue ToStoreValue(const SavedEntityData::Value& value)
{
    return std::visit([](const auto& v) { return eng::SaveValue(v); }, value);
}

std::optional<SavedEntityData::Value> FromStoreValue(eng::SaveValue&& value)
{
    return std::visit(
        [](auto&& v) -> std::optional<SavedEntityData::Value> {
            using S = std::decay_t<decltype(v)>;
            // An object is the one stored kind that a bag has no place for; the other kinds are
            // moved over as they are.
            if constexpr (std::is_same_v<S, eng::SaveObject>) {
                return std::nullopt;
            } else {
                return SavedEntityData::Value(std::move(v));
            }
        },
        std::move(value.Value()));
}

}  // namespace

int SaveData::Encode(std::string& out) const
{
    // The bytes of SaveValueJson::Write(ToSaveValue()): maps and saved objects both order names bytewise.
    out.append("{\"entities\":{");
    int deepestValue = 0;
    bool firstBag = true;
    for (const auto& [id, bag] : entities) {
        // The comma goes before each entry but the first, so neither an empty map nor the last
        // entry leaves a stray one.
        if (!firstBag) {
            out.push_back(',');
        }
        firstBag = false;
        eng::SaveValueJson::WriteString(id, out);
        out.append(":{\"data\":{");
        // A null bag still gets its empty "data" object, as in ToSaveValue; the two must treat it
        // alike to give the same text.
        if (bag != nullptr) {
            bool firstValue = true;
            for (const auto& [key, value] : bag->data) {
                if (!firstValue) {
                    out.push_back(',');
                }
                firstValue = false;
                eng::SaveValueJson::WriteString(key, out);
                out.push_back(':');
                const int depth = std::visit(
                    [&out](const auto& v) {
                        using T = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<T, int>) {
                            return eng::SaveValueJson::WriteScalar(static_cast<std::int32_t>(v), out);
                        } else {
                            return eng::SaveValueJson::WriteScalar(v, out);
                        }
                    },
                    value);
                deepestValue = std::max(deepestValue, depth);
            }
        }
        out.append("}}");
    }
    out.append("}}");
    // Root, "entities", each entity and its "data" are a level each, then the deepest value (a tagged float one).
    return entities.empty() ? 2 : 4 + deepestValue;
}

eng::SaveValue SaveData::ToSaveValue() const
{
    eng::SaveObject bags;
    bags.Reserve(entities.size());
    for (const auto& [id, bag] : entities) {
        eng::SaveObject values;
        if (bag != nullptr) {  // a missing bag is stored empty rather than dropping the entity
            values.Reserve(bag->data.size());
            for (const auto& [key, value] : bag->data) {
                values.Set(key, ToStoreValue(value));
            }
        }
        // Built member by member: an initializer list would copy every bag once more.
        eng::SaveObject entity;
        entity.Set(kDataKey, eng::SaveValue(std::move(values)));
        bags.Set(id, eng::SaveValue(std::move(entity)));
    }
    eng::SaveObject root;
    root.Set(kEntitiesKey, eng::SaveValue(std::move(bags)));
    return eng::SaveValue(std::move(root));
}

namespace {

/// Reads the bags of a stored graph into `graph`. Strict: an entity that is no object means the value is no save
/// graph at all (false, with the reason). Otherwise such an entity is left out as a problem too.
bool ReadBags(eng::SaveObject& bags, SaveData& graph, std::vector<std::string>& problems, bool strict,
              std::string& reason)
{
    for (auto& [id, entity] : bags) {
        eng::SaveObject* fields = entity.Get<eng::SaveObject>();
        // Entities before this one have already been moved out of the value, so after a refusal
        // both the value and the graph are half used; Read then drops the graph.
        if (fields == nullptr && strict) {
            reason = fmt::format("its entity \"{}\" is not an object", id);
            return false;
        }
        eng::SaveValue* dataValue = fields ? fields->Find(kDataKey) : nullptr;
        eng::SaveObject* values = dataValue ? dataValue->Get<eng::SaveObject>() : nullptr;
        // With {"a": 5} a lenient read lands here because "a" has no fields; with {"a": {}} both
        // modes do, because "data" is missing. Either way the id gets no entry in the graph.
        // SaveManager::OnFixData later gives an empty bag to a listed entity without one.
        if (values == nullptr) {
            problems.push_back(fields == nullptr
                                   ? fmt::format("entity \"{}\" is not an object", id)
                                   : fmt::format("entity \"{}\" has no \"data\" object; it starts from its defaults",
                                                 id));
            continue;
        }
        auto bag = std::make_shared<SavedEntityData>();
        for (auto& [key, stored] : *values) {
            // The stored value is given up even when it turns out to be an object. The key is
            // still whole here, as the message below needs it.
            std::optional<SavedEntityData::Value> bagValue = FromStoreValue(std::move(stored));
            if (!bagValue) {
                problems.push_back(
                    fmt::format("entity \"{}\" key \"{}\" holds an object, which is no bag value", id, key));
                continue;
            }
            // Stored names come in the same bytewise order as the map's, so the end is the right
            // hint and each insert is cheap. A wrong hint would cost time, not correctness.
            bag->data.emplace_hint(bag->data.end(), std::move(key), std::move(*bagValue));
        }
        // The id is moved only now, after the last message that names it.
        graph.entities.emplace_hint(graph.entities.end(), std::move(id), std::move(bag));
    }
    return true;
}

// Gives the object under "entities", or null when the root is no object, the key is missing or it
// holds another kind. The result points into `value`, which must outlive it.
eng::SaveObject* BagsOf(eng::SaveValue& value)
{
    eng::SaveObject* root = value.Get<eng::SaveObject>();
    eng::SaveValue* entitiesValue = root ? root->Find(kEntitiesKey) : nullptr;
    return entitiesValue ? entitiesValue->Get<eng::SaveObject>() : nullptr;
}

void LogProblems(const std::vector<std::string>& problems)
{
    // With 13 problems, ten are named and the line after the loop reports 3 more.
    for (std::size_t i = 0; i < problems.size() && i < kProblemsLogged; ++i) {
        eng::log::Warn("[SaveData] Left out: {}", problems[i]);
    }
    if (problems.size() > kProblemsLogged) {
        eng::log::Warn("[SaveData] Left out {} more entries of the stored graph", problems.size() - kProblemsLogged);
    }
}

}  // namespace

std::optional<SaveData> SaveData::Read(eng::SaveValue& value, std::vector<std::string>& problems,
                                       std::string& reason)
{
    eng::SaveObject* bags = BagsOf(value);
    if (bags == nullptr) {
        // An object whose "entities" is missing or of another kind gets the first reason; a root
        // that is a number or a text gets the second.
        reason = value.Is<eng::SaveObject>() ? "its save graph has no \"entities\" object"
                                             : "its save graph is not an object";
        return std::nullopt;
    }
    SaveData graph;
    // On a refusal the problems found so far stay in the caller's list but are not logged here.
    if (!ReadBags(*bags, graph, problems, /*strict=*/true, reason)) {
        return std::nullopt;
    }
    LogProblems(problems);
    return graph;
}

SaveData SaveData::FromSaveValue(eng::SaveValue value)
{
    SaveData graph;
    std::vector<std::string> problems;
    eng::SaveObject* bags = BagsOf(value);
    if (bags == nullptr) {
        eng::log::Warn("[SaveData] The stored graph has no \"entities\" object; starting from an empty graph");
        return graph;
    }
    std::string unused;
    // A lenient read neither fails nor sets a reason, so the result and `unused` can be ignored.
    // The value is this function's own, so its strings can be moved out.
    ReadBags(*bags, graph, problems, /*strict=*/false, unused);
    LogProblems(problems);
    return graph;
}

}  // namespace EntitySaveSystem

/*
 * Holds the resource kinds as shared objects in one list, searched from front to back by id. Load
 * and Add both ask Find before appending, which keeps an id to a single entry; they differ in that
 * Load overwrites the values of a known kind and Add leaves them alone.
 */
#include "game/player/carrying/ResourceTypes.h"

#include "engine/data/Records.h"
#include "engine/scene/Engine.h"
#include "game/player/carrying/ResourceType.h"

ResourceTypes* ResourceTypes::Current()
{
    eng::Engine* engine = eng::Engine::Current();
    return engine != nullptr ? engine->FindService<ResourceTypes>() : nullptr;
}

ResourceTypes& ResourceTypes::Of(eng::Engine& engine)
{
    return engine.Service<ResourceTypes>();
}

bool ResourceTypes::Load(const std::filesystem::path& recordsDir)
{
    const std::filesystem::path path = recordsDir / kFile;
    eng::data::RecordSet<ResourceType> set = eng::data::LoadRecords<ResourceType>(path);
    // Logged before the check below, so the problems of a file that could not be used are reported
    // too.
    set.diagnostics.Log();
    if (!set.loaded) {
        return false;
    }
    for (ResourceType& record : set.records) {
        // Assigning into the existing object, not swapping the pointer, lets everyone who already
        // holds this kind see the new values.
        if (std::shared_ptr<ResourceType> known = Find(record.id)) {
            *known = std::move(record);
            continue;
        }
        types_.push_back(std::make_shared<ResourceType>(std::move(record)));
    }
    return true;
}

std::shared_ptr<ResourceType> ResourceTypes::Add(ResourceType type)
{
    if (std::shared_ptr<ResourceType> known = Find(type.id)) {
        return known;
    }
    types_.push_back(std::make_shared<ResourceType>(std::move(type)));
    return types_.back();
}

std::shared_ptr<ResourceType> ResourceTypes::Find(std::string_view id) const
{
    for (const auto& type : types_) {
        if (type->id == id) {
            return type;
        }
    }
    return nullptr;
}

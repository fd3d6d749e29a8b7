/*
 * Turns a resource kind's id in JSON into the object shared by ResourceTypes, and back into the
 * id. The kinds must be loaded before anything naming them is read; a failed read reports an error
 * and leaves the caller's pointer as it was.
 */
#include "game/player/carrying/ResourceType.h"

#include "game/player/carrying/ResourceTypes.h"

#include <fmt/format.h>

bool FromJson(const nlohmann::json& json, std::shared_ptr<ResourceType>& type, eng::data::ReadContext& context)
{
    if (json.is_null()) {
        type.reset();
        return true;
    }
    if (!json.is_string()) {
        context.Error("expected the id of a resource kind, or null");
        return false;
    }
    const std::string id = json.get<std::string>();
    ResourceTypes* types = ResourceTypes::Current();
    // Without a registry the result is null as well, so an id read too early is reported as
    // unknown.
    std::shared_ptr<ResourceType> found = types != nullptr ? types->Find(id) : nullptr;
    if (found == nullptr) {
        context.Error(fmt::format("unknown resource kind '{}'", id));
        return false;
    }
    type = std::move(found);
    return true;
}

nlohmann::json ToJson(const std::shared_ptr<ResourceType>& type)
{
    if (type == nullptr) {
        return nullptr;
    }
    return type->id;
}

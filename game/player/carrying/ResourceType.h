#pragma once

#include "engine/data/ReadContext.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

/// One resource kind (data/records/resources.json): the currency it stands for and its three object templates.
struct ResourceType {
    std::string id;           ///< the currency id it stands for
    std::string icon;         ///< the picture's name
    std::string block;        ///< template of its block (a ResourceController)
    std::string collectible;  ///< template of its pick-up (a CollectibleController)
    std::string gatherable;   ///< template of its gatherable node

    template <class V>
    void Describe(V& v)
    {
        v("icon", icon);
        v("block", block);
        v("collectible", collectible);
        v("gatherable", gatherable);
    }
};

// In data files a kind is named by its id ("resourceType": "money"), looked up among the loaded kinds at once, so an
// unknown id is reported with the file, object and field naming it. null means none.
bool FromJson(const nlohmann::json& json, std::shared_ptr<ResourceType>& type, eng::data::ReadContext& context);
nlohmann::json ToJson(const std::shared_ptr<ResourceType>& type);

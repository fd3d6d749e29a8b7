#pragma once

#include "game/player/carrying/ResourceType.h"

#include <memory>
#include <string>

/// What a food store sells: its id and name, its icon, and the kind of food item its shelf takes.
struct StoreData {
    std::string id;
    std::string storeName;
    std::string storeIcon;                   ///< sprite name
    std::shared_ptr<ResourceType> foodType;  ///< by resource id

    template <class V>
    void Describe(V& v)
    {
        v("id", id);
        v("storeName", storeName);
        v("storeIcon", storeIcon);
        v("foodType", foodType);
    }

    const std::string& ID() const { return id; }
    const std::string& StoreName() const { return storeName; }
    const std::string& StoreIcon() const { return storeIcon; }
    const std::shared_ptr<ResourceType>& FoodType() const { return foodType; }
};

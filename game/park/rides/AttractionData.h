#pragma once

#include "game/framework/economy/CurrencyAmount.h"

#include <string>
#include <vector>

/// A ride's configuration: its identity, how long a ride lasts, and the numbers its upkeep and screens read.
struct AttractionData {
    std::string id;              ///< the ride's identity for lookups and analytics
    std::string attractionName;  ///< shown and reported
    std::string attractionIcon;
    float timeRiding = 5.0f;  ///< seconds of game time a ride lasts
    std::vector<IdleFramework::CurrencyAmount> attractionPrice;
    int numOfStars = 3;
    int numOfCoins = 0;
    float brokenChance = 0.0f;  ///< percent
    float fireProbability = 0.0f;
    float fireProbabilityIncrement = 0.0f;
    float fireCheckPeriod = 20.0f;  ///< seconds

    template <class V>
    void Describe(V& v)
    {
        v("id", id);
        v("attractionName", attractionName);
        v("attractionIcon", attractionIcon);
        v("timeRiding", timeRiding);
        v("attractionPrice", attractionPrice);
        v("numOfStars", numOfStars);
        v("numOfCoins", numOfCoins);
        v("brokenChance", brokenChance);
        v("fireProbability", fireProbability);
        v("fireProbabilityIncrement", fireProbabilityIncrement);
        v("fireCheckPeriod", fireCheckPeriod);
    }

    const std::string& ID() const { return id; }
    const std::string& AttractionName() const { return attractionName; }
    float TimeRiding() const { return timeRiding; }
    int NumOfCoins() const { return numOfCoins; }
};

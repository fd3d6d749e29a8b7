/*
 * Adds a described currencyType to the generator; it is separate from the builder's resource kind,
 * so setting one leaves the other unchanged.
 */
#pragma once

#include "game/player/carrying/ResourceGenerator.h"

/// The player's spend generator for one resource kind.
class ResourceSpendGenerator final : public ResourceGenerator {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeGenerator(v);
        v("currencyType", currencyType);
    }

    const std::shared_ptr<::ResourceType>& CurrencyType() const { return currencyType; }

    std::shared_ptr<::ResourceType> currencyType;
};

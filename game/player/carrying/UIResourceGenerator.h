#pragma once

#include "game/player/carrying/ResourceGenerator.h"

/// A generator whose flights start from the interface.
class UIResourceGenerator final : public ResourceGenerator {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeGenerator(v);
    }
};

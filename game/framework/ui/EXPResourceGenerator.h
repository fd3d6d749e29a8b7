#pragma once

#include "game/player/carrying/ResourceGenerator.h"

/// The generator of experience flights; a resource generator with nothing of its own.
class EXPResourceGenerator final : public ResourceGenerator {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeGenerator(v);
    }
};

#pragma once

#include "game/player/carrying/ResourceStackController.h"

/// A sink: it is never full and always reads empty. A pushed block is switched off at the container's origin and
/// stays listed (Contains answers for it) until something removes it.
class ResourceNullStackController final : public ResourceStackController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeStack(v);
    }

    int Size() const override { return -1; }
    int Count() const override { return 0; }

protected:
    void OnAddItem(ResourceController& item) override;
};

#pragma once

#include "game/player/carrying/ResourceStackController.h"

/// Held blocks are switched off, and switched on again when they leave.
class ResourceHiddenStackController final : public ResourceStackController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeStack(v);
    }

protected:
    void OnAddItem(ResourceController& item) override;
    void OnRemoveItem(ResourceController& item) override;
};

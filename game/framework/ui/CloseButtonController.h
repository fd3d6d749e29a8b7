#pragma once

#include "game/framework/ui/ButtonAction.h"

/// Closes, with its animation, the nearest screen on its own object or above it.
class CloseButtonController final : public ButtonAction {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeAction(v);
    }

    void Execute() override;
};

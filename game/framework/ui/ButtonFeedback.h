#pragma once

#include "game/framework/ui/ButtonAction.h"

/// A light haptic pulse on every click.
class ButtonFeedback final : public ButtonAction {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeAction(v);
    }

    void Execute() override;
};

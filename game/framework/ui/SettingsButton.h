/*
 * A button action that adds no described fields to those of ButtonAction.
 */
#pragma once

#include "game/framework/ui/ButtonAction.h"

/// Opens the settings screen.
class SettingsButton final : public ButtonAction {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeAction(v);
    }

    void Execute() override;
};

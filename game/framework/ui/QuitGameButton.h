#pragma once

#include "game/framework/ui/ButtonAction.h"

/// Leaves the game as closing the window does: the runner ends the frame loop, then the quit hooks run and the
/// final save is written.
class QuitGameButton final : public ButtonAction {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeAction(v);
    }

    void Execute() override;
};

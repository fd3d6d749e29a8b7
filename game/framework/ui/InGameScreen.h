#pragma once

#include "game/framework/ui/Screen.h"

/// The base screen of play: the currency bar, the player's level and the settings button. Its content is the
/// widgets of its template; the class exists so that the stack can tell it from the other screens.
class InGameScreen final : public Merrowin::UI::Screen<InGameScreen> {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeScreen(v);
    }
};

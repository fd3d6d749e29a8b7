#pragma once

#include "game/framework/ui/Screen.h"

/// The pop-up the Back key toggles. Its content is the widgets of its template; the class exists so that the Back
/// key can tell it from the other screens.
class QuitScreen final : public Merrowin::UI::Screen<QuitScreen> {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeScreen(v);
    }
};

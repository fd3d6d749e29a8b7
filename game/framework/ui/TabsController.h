#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/framework/ui/TabButtonController.h"

#include <vector>

/// A strip of tabs over pages: the page shown is the child of `content` at the selected tab's index.
class TabsController final : public eng::Component {
public:
    eng::Ref<eng::GameObject> tabs;     ///< holds the tab buttons
    eng::Ref<eng::GameObject> content;  ///< its children are the pages, in the order of the buttons
    std::vector<eng::Ref<TabButtonController>> buttons;
    int selectedIndex = 0;

    template <class V>
    void Describe(V& v)
    {
        v("tabs", tabs);
        v("content", content);
        v("buttons", buttons);
        v("selectedIndex", selectedIndex);
    }

    /// Every tab's toggle on exactly when it is the selected one, and only the selected page shown.
    void UpdateState();
    /// The sender's place among its siblings becomes the selection.
    void Button_OnSelect(TabButtonController& sender);
    /// `buttons` becomes every tab button under `tabs` (active ones, in hierarchy order).
    void UpdateButtons();

protected:
    void OnCreate() override;
    void OnStart() override { UpdateState(); }

private:
    std::vector<eng::ScopedConnection> selected_;
};

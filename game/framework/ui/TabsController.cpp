/*
 * Routes each tab's OnSelect to a new selectedIndex, then brings toggles and pages in line with
 * it.
 */
#include "game/framework/ui/TabsController.h"

#include "engine/scene/Transform.h"

void TabsController::OnCreate()
{
    for (const eng::Ref<TabButtonController>& button : buttons) {
        if (TabButtonController* tab = button.Get()) {
            selected_.push_back(
                tab->OnSelect().Connect([this](TabButtonController& sender) { Button_OnSelect(sender); }));
        }
    }
}

void TabsController::UpdateState()
{
    eng::Transform* pages = content ? &content->GetTransform() : nullptr;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        const bool selected = i == selectedIndex;
        if (TabButtonController* tab = buttons[static_cast<std::size_t>(i)].Get()) {
            // Switching a tab on raises OnSelect and re-enters this method. The nested pass finds
            // that toggle already on, so it goes no deeper.
            tab->SetIsOn(selected);
        }
        // Buttons without a page are tolerated; children beyond the last button are left as they
        // are.
        if (pages != nullptr && i < pages->ChildCount()) {
            pages->Child(i)->GetGameObject().SetActive(selected);
        }
    }
}

void TabsController::Button_OnSelect(TabButtonController& sender)
{
    // The sibling index is used as an index into `buttons`, so both orders must agree.
    selectedIndex = sender.GetTransform().SiblingIndex();
    UpdateState();
}

// Refills the list only; OnCreate connects whatever tabs it holds at that time.
void TabsController::UpdateButtons()
{
    buttons.clear();
    if (eng::GameObject* strip = tabs.Get()) {
        for (TabButtonController* tab : strip->GetComponentsInChildren<TabButtonController>()) {
            buttons.emplace_back(tab);
        }
    }
}

/*
 * Switches a ride's price display between the waiting object and the cost layouts by asking the
 * unlockable whether it may be paid for. While enabled it listens for that answer to change and
 * then sets every label again from its remaining cost.
 */
#include "game/progression/unlocks/AttractionUnlockableUIController.h"

#include "game/progression/unlocks/UnlockableController.h"

void AttractionUnlockableUIController::OnEnable()
{
    UnlockableUIController::OnEnable();
    if (UnlockableController* unlockable = Unlockable()) {
        unlockableChanged_ = unlockable->OnUnlockable().Connect(
            [this](UnlockableController& sender) { Unlockable_OnUnlockable(sender); });
    }
}

void AttractionUnlockableUIController::OnDisable()
{
    UnlockableUIController::OnDisable();
    // Ends the calls into this object while it is disabled; OnEnable connects again.
    unlockableChanged_.Reset();
}

void AttractionUnlockableUIController::Unlockable_OnUnlockable(UnlockableController& /*sender*/)
{
    for (int i = 0; i < static_cast<int>(currencyCosts.size()); ++i) {
        SetValue(Remaining(i), i, true);
    }
}

void AttractionUnlockableUIController::UpdateState(double value, int index)
{
    const UnlockableController* unlockable = Unlockable();
    if (unlockable == nullptr) {
        return;
    }
    if (eng::GameObject* waiting = cleanToBuild.Get()) {
        waiting->SetActive(!unlockable->IsUnlockable());
    }
    ShowLayouts(unlockable->IsUnlockable());
    SetCosts(value, index);
}

void AttractionUnlockableUIController::SetCosts(double value, int index)
{
    const UnlockableController* unlockable = Unlockable();
    if (unlockable == nullptr) {
        return;
    }
    // Turns a number of currencies into a layout position: a price in three currencies gives 3 - 2
    // = 1, the second layout.
    ShowCost(static_cast<int>(unlockable->Costs().size()) - FirstLayoutCurrencies(), value, index, true);
}

/*
 * Shows what is still owed on an unlockable, along two paths. UpdateState picks the layout that
 * fits the number of currencies in the price and writes its icons, checks and labels directly.
 * SetValue addresses the labels in currencyCosts by index and can count toward a new value; start
 * uses it instantly and spend events use it with counting. Both paths take the amounts from
 * Remaining, and creation must find the unlockable before enable can connect to it.
 */
#include "game/progression/unlocks/UnlockableUIController.h"

#include "engine/core/Expects.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/Extensions.h"
#include "game/progression/unlocks/UnlockableController.h"

#include <fmt/format.h>
#include <algorithm>

void UnlockableUIController::OnCreate()
{
    unlockable_ = GetGameObject().GetComponentInParent<UnlockableController>(true);
    UnlockableController* unlockable = unlockable_.Get();
    if (unlockable == nullptr) {
        eng::log::Warn("[UnlockableUIController] {} has no UnlockableController on it or above it; it shows nothing",
                       GetGameObject().Name());
        return;
    }
    CopyValues(unlockable->CurrentCosts());
    UpdateState();
}

void UnlockableUIController::OnEnable()
{
    if (UnlockableController* unlockable = unlockable_.Get()) {
        spend_ = unlockable->OnSpend().Connect(
            [this](UnlockableController& sender, const CurrencyAmountEventArgs& e) { Unlockable_OnSpend(sender, e); });
    }
}

void UnlockableUIController::OnDisable()
{
    spend_.Reset();
    ForgetCounts();  // a label left part-way is no longer counting
}

void UnlockableUIController::OnStart()
{
    // Passing true places the labels at their remaining cost at once, so they do not count up to
    // it when the object appears.
    for (int i = 0; i < static_cast<int>(currencyCosts.size()); ++i) {
        SetValue(Remaining(i), i, true);
    }
}

void UnlockableUIController::Unlockable_OnSpend(UnlockableController& /*sender*/, const CurrencyAmountEventArgs& /*e*/)
{
    // Every label, whichever currency was paid: each counts toward its own remaining cost.
    for (int i = 0; i < static_cast<int>(currencyCosts.size()); ++i) {
        SetValue(Remaining(i), i, false);
    }
}

double UnlockableUIController::Remaining(int index) const
{
    const UnlockableController* unlockable = unlockable_.Get();
    // An index without a cost entry reads as 0, so a surplus label is treated as fully paid
    // instead of reading past the end.
    if (unlockable == nullptr || index < 0 || index >= static_cast<int>(unlockable->CurrentCosts().size())) {
        return 0.0;
    }
    return unlockable->CurrentCosts()[static_cast<std::size_t>(index)].Value();
}

std::optional<eng::Promise<>> UnlockableUIController::SetValue(double value, int index, bool instant)
{
    // Tested before the index check, so a controller without labels returns quietly where index 0
    // would otherwise break the expectation.
    if (currencyCosts.empty()) {
        return std::nullopt;
    }
    eng::Expects(index >= 0 && index < static_cast<int>(currencyCosts.size()),
                 fmt::format("UnlockableUIController::SetValue: no label {} ({} labels)", index, currencyCosts.size()));
    return ShowValue(value, index, instant);
}

void UnlockableUIController::UpdateState(double value, int index)
{
    const UnlockableController* unlockable = unlockable_.Get();
    if (unlockable == nullptr) {
        return;
    }
    // Layout visibility follows the unlockable flag, so all layouts are hidden while the object
    // may not be paid for. The cost is still written, which keeps a hidden layout current.
    ShowLayouts(unlockable->IsUnlockable());
    SetCosts(value, index);
}

void UnlockableUIController::SetCosts(double value, int index)
{
    const UnlockableController* unlockable = unlockable_.Get();
    if (unlockable == nullptr) {
        return;
    }
    // Layouts are stored by currency count, beginning at FirstLayoutCurrencies(). If that is 1, a
    // price in two currencies uses layout 1. A price with fewer currencies than the first layout
    // gives a negative index, which ShowCost rejects.
    ShowCost(static_cast<int>(unlockable->Costs().size()) - FirstLayoutCurrencies(), value, index, false);
}

void UnlockableUIController::UpdateState()
{
    const UnlockableController* unlockable = unlockable_.Get();
    if (unlockable == nullptr) {
        return;
    }
    // Writes each cost of the price but leaves layout visibility as it is, unlike the overload
    // that takes a value.
    for (int i = 0; i < static_cast<int>(unlockable->Costs().size()); ++i) {
        SetCosts(Remaining(i), i);
    }
}

void UnlockableUIController::ShowLayouts(bool visible)
{
    const UnlockableController* unlockable = unlockable_.Get();
    const int currencies = unlockable != nullptr ? static_cast<int>(unlockable->Costs().size()) : 0;
    for (std::size_t p = 0; p < costUIs.size(); ++p) {
        if (eng::GameObject* state = costUIs[p].state.Get()) {
            // The count can match one position only, so at most one layout is switched on and the
            // others are switched off. If the first layout is for 1 currency, a price in two shows
            // position 1.
            state->SetActive(visible && currencies == static_cast<int>(p) + FirstLayoutCurrencies());
        }
    }
}

void UnlockableUIController::ShowCost(int layout, double value, int index, bool needsCheck)
{
    const UnlockableController* unlockable = unlockable_.Get();
    if (unlockable == nullptr) {
        return;
    }
    if (layout < 0 || layout >= static_cast<int>(costUIs.size())) {
        WarnOnce(fmt::format("no layout for a price of {} currencies ({} layouts)", unlockable->Costs().size(),
                             costUIs.size()));
        return;
    }
    // The chosen layout's labels become the current ones before the index is checked, so costs
    // changes even when the requested label turns out to be missing.
    costs = costUIs[static_cast<std::size_t>(layout)].costs;
    // The index is used on both the layout's labels and the price below, so it must lie within
    // both.
    if (index < 0 || index >= static_cast<int>(costs.size()) || index >= static_cast<int>(unlockable->Costs().size())) {
        WarnOnce(fmt::format("layout {} has no label {}", layout, index));
        return;
    }
    const Cost& entry = costs[static_cast<std::size_t>(index)];
    if (eng::ui::Image* icon = entry.icon.Get()) {
        const auto& currency = unlockable->Costs()[static_cast<std::size_t>(index)].GetCurrencyData();
        icon->sprite = currency != nullptr ? currency->Icon() : std::string();
    }
    if (eng::GameObject* check = entry.check.Get()) {
        // The check and the label are opposites: with 5 owed the label shows and the check is
        // hidden, and at 0 they swap.
        check->SetActive(value <= 0.0);
    } else if (needsCheck) {
        WarnOnce(fmt::format("label {} of layout {} has no check", index, layout));
    }
    if (eng::ui::Label* label = entry.label.Get()) {
        label->GetGameObject().SetActive(value > 0.0);
        label->text = IdleFramework::Extensions::FormatCoins(value);
    }
}

void UnlockableUIController::WarnOnce(const std::string& what)
{
    // One flag covers all messages, so after the first warning a different problem on this
    // component is not logged either. This keeps repeated updates from flooding the log.
    if (warned_) {
        return;
    }
    warned_ = true;
    eng::log::Warn("[UnlockableUIController] {}: {}; that label is skipped", GetGameObject().Name(), what);
}

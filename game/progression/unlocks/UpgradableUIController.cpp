/*
 * Keeps cost labels in step with what the current level of the upgradable on or above this object
 * still costs. Creation finds the upgradable, enabling subscribes to its spend and cost-reset
 * signals, and the start fills the labels. A spend makes the labels count toward the new amounts,
 * while a reset puts the new price on them at once. The amounts are read afresh from
 * CurrentCosts() on each of these occasions; without an upgradable nothing is subscribed to and no
 * cost is shown.
 */
#include "game/progression/unlocks/UpgradableUIController.h"

#include "engine/core/Expects.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/Extensions.h"
#include "game/framework/economy/UpgradeController.h"

#include <fmt/format.h>
#include <algorithm>

void UpgradableUIController::OnCreate()
{
    upgradable_ = GetGameObject().GetComponentInParent<UpgradableController>(true);
    if (upgradable_.Get() == nullptr) {
        eng::log::Warn("[UpgradableUIController] {} has no UpgradableController on it or above it; it shows nothing",
                       GetGameObject().Name());
    }
}

void UpgradableUIController::OnEnable()
{
    UpgradableController* target = upgradable_.Get();
    if (target == nullptr) {
        return;
    }
    // Both handlers capture this, so the connections are kept in members for OnDisable to end.
    spend_ = target->OnSpend().Connect(
        [this](UpgradableController& sender, const CurrencyAmountEventArgs& e) { Upgradable_OnSpend(sender, e); });
    costReset_ = target->OnCostReset().Connect([this] { ResetCosts(); });
}

void UpgradableUIController::OnDisable()
{
    spend_.Reset();
    costReset_.Reset();
    ForgetCounts();  // a label left part-way is no longer counting
}

void UpgradableUIController::OnStart()
{
    if (UpgradableController* target = upgradable_.Get()) {
        target->EnsurePrices();  // the labels may start before the upgradable does
    }
    CopyRemaining();
    for (int i = 0; i < RemainingCount(); ++i) {
        SetValue(Remaining(i), i, true);
    }
    if (RemainingCount() == 0 && upgradable_.Get() != nullptr) {
        UpdateState(0.0, 0);  // a free or unpriced level still shows or hides `content`
    }
}

void UpgradableUIController::CopyRemaining()
{
    if (const UpgradableController* target = upgradable_.Get()) {
        CopyValues(target->CurrentCosts());
    } else {
        CopyValues({});
    }
}

void UpgradableUIController::Upgradable_OnSpend(UpgradableController& /*sender*/, const CurrencyAmountEventArgs& /*e*/)
{
    // The event's own amount is not used: the remaining costs are all read again. The smaller of
    // the two counts bounds the loop because SetValue rejects an index past currencyCosts: with
    // two costs and one entry, only index 0 is updated.
    for (int i = 0; i < std::min(RemainingCount(), static_cast<int>(currencyCosts.size())); ++i) {
        SetValue(Remaining(i), i, false);
    }
}

int UpgradableUIController::RemainingCount() const
{
    const UpgradableController* target = upgradable_.Get();
    return target != nullptr ? static_cast<int>(target->CurrentCosts().size()) : 0;
}

double UpgradableUIController::Remaining(int index) const
{
    const UpgradableController* target = upgradable_.Get();
    if (target == nullptr || index < 0 || index >= static_cast<int>(target->CurrentCosts().size())) {
        return 0.0;
    }
    return target->CurrentCosts()[static_cast<std::size_t>(index)].Value();
}

std::optional<eng::Promise<>> UpgradableUIController::SetValue(double value, int index, bool instant)
{
    // Having no labels at all is allowed and yields no promise; once there are some, an index
    // outside them is a caller's error.
    if (currencyCosts.empty()) {
        return std::nullopt;
    }
    eng::Expects(index >= 0 && index < static_cast<int>(currencyCosts.size()),
                 fmt::format("UpgradableUIController::SetValue: no label {} ({} labels)", index, currencyCosts.size()));
    return ShowValue(value, index, instant);
}

void UpgradableUIController::UpdateState(double value, int index)
{
    const UpgradableController* target = upgradable_.Get();
    if (target == nullptr) {
        return;
    }
    // Settled before the index is looked at, so the UpdateState(0.0, 0) calls made when no cost
    // remains still show or hide content even with no authored labels.
    if (eng::GameObject* root = content.Get()) {
        root->SetActive(target->CanUpgrade());
    }
    if (costs.empty() || index < 0 || index >= static_cast<int>(costs.size())) {
        return;
    }
    const Cost& entry = costs[static_cast<std::size_t>(index)];
    // The icon is that of the upgrade's one currency whatever the index, unlike SetCosts, which
    // takes the currency of the cost at that index.
    if (eng::ui::Image* icon = entry.icon.Get()) {
        const IdleFramework::UpgradeController* upgrade = target->UpgradeController();
        const IdleFramework::CurrencyData* currency = upgrade != nullptr ? upgrade->Currency() : nullptr;
        icon->sprite = currency != nullptr ? currency->Icon() : std::string();
    }
    if (eng::ui::Label* label = entry.label.Get()) {
        label->GetGameObject().SetActive(true);
        label->text = IdleFramework::Extensions::FormatCoins(value);
    }
}

void UpgradableUIController::UpdateState()
{
    for (int i = 0; i < std::min(RemainingCount(), static_cast<int>(currencyCosts.size())); ++i) {
        SetValue(Remaining(i), i, true);
    }
}

void UpgradableUIController::ResetCosts()
{
    CopyRemaining();
    for (int i = 0; i < RemainingCount(); ++i) {
        SetValue(Remaining(i), i, true);
    }
    UpdateState();
    // With no cost remaining the loops above do nothing, so this call is what updates content,
    // hiding it once CanUpgrade() is false.
    if (RemainingCount() == 0 && upgradable_.Get() != nullptr) {
        UpdateState(0.0, 0);
    }
}

void UpgradableUIController::ShowLayouts(bool visible)
{
    // At most one layout is on: two currencies switch on position 1 alone, and no currencies
    // switch them all off.
    const int currencies = static_cast<int>(upgradable_.Get() != nullptr ? upgradable_.Get()->Costs().size() : 0);
    for (std::size_t p = 0; p < costUIs.size(); ++p) {
        if (eng::GameObject* state = costUIs[p].state.Get()) {
            state->SetActive(visible && currencies == static_cast<int>(p) + 1);
        }
    }
}

void UpgradableUIController::SetCosts(double value, int index)
{
    const UpgradableController* target = upgradable_.Get();
    if (target == nullptr) {
        return;
    }
    if (costUIs.empty()) {
        WarnOnce("no layouts are authored");
        return;
    }
    // Counts currencies in the price, not in what remains, so the layout stays the same while one
    // of them is paid off. Three paying currencies ask for position 2; a free price asks for -1,
    // raised to 0. The empty check above must stay, since clamp needs an upper bound that is not
    // below 0.
    int paying = 0;
    for (const auto& price : target->Costs()) {
        paying += price.Value() > 0.0 ? 1 : 0;
    }
    // The position indexes the layouts, so it stays within them: a price of more currencies than there are layouts
    // uses the last one.
    const int layout = std::clamp(paying - 1, 0, static_cast<int>(costUIs.size()) - 1);
    // Stored in the member, so UpdateState(value, index) works on the layout chosen last.
    costs = costUIs[static_cast<std::size_t>(layout)].costs;
    if (index < 0 || index >= RemainingCount() || index >= static_cast<int>(costs.size())) {
        return;
    }
    const Cost& entry = costs[static_cast<std::size_t>(index)];
    if (eng::ui::Image* icon = entry.icon.Get()) {
        const auto& currency = target->CurrentCosts()[static_cast<std::size_t>(index)].GetCurrencyData();
        icon->sprite = currency != nullptr ? currency->Icon() : std::string();
    }
    // Check and amount exclude each other: at 0 or below the check shows and the label is hidden,
    // above 0 the reverse.
    if (eng::GameObject* check = entry.check.Get()) {
        check->SetActive(value <= 0.0);
    }
    if (eng::ui::Label* label = entry.label.Get()) {
        label->GetGameObject().SetActive(value > 0.0);
        label->text = IdleFramework::Extensions::FormatCoins(value);
    }
}

void UpgradableUIController::WarnOnce(const std::string& what)
{
    // One flag serves every message of this component, so only the first is logged.
    if (warned_) {
        return;
    }
    warned_ = true;
    eng::log::Warn("[UpgradableUIController] {}: {}; its labels are skipped", GetGameObject().Name(), what);
}

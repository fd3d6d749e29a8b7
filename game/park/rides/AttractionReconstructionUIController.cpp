/*
 * Keeps the price rows in step with the rebuild price found at creation. Enabling subscribes to
 * the price's events and draws the rows at once; a spend then makes the rows count towards the new
 * remainders, while a rebuild or a reset price sets them without counting. Rows and price entries
 * are matched by index alone, so the authored order of the rows must follow that of the price
 * lists. Disabling drops the subscriptions and the counts.
 */
#include "game/park/rides/AttractionReconstructionUIController.h"

#include "engine/scene/Engine.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/framework/economy/Extensions.h"
#include "game/park/rides/AttractionReconstructionController.h"

#include <algorithm>

void AttractionReconstructionUIController::OnCreate()
{
    reconstruction_ = GetGameObject().GetComponentInParent<AttractionReconstructionController>(true);
}

void AttractionReconstructionUIController::OnEnable()
{
    AttractionReconstructionController* model = reconstruction_.Get();
    if (model != nullptr) {
        spend_ = model->OnSpend().Connect(
            [this](AttractionReconstructionController&, const CurrencyAmountEventArgs&) { Upgradable_OnSpend(); });
        reconstruct_ = model->OnReconstruct().Connect([this] { UpdateState(); });
        costsReset_ = model->OnCostsReset().Connect([this] { ShowPrice(); });
    }
    // Draws once by hand, since a reset raised while this was disabled had no listener here.
    ShowPrice();
}

void AttractionReconstructionUIController::ShowPrice()
{
    if (const AttractionReconstructionController* model = reconstruction_.Get()) {
        // The copies must be in place before UpdateState, because SetValue refuses any index
        // beyond them.
        CopyValues(model->CurrentPrices());
    } else {
        CopyValues({});
    }
    UpdateState();
}

void AttractionReconstructionUIController::OnDisable()
{
    spend_.Reset();
    reconstruct_.Reset();
    costsReset_.Reset();
    ForgetCounts();  // the component's routines are stopped already
}

double AttractionReconstructionUIController::Remaining(int index) const
{
    const AttractionReconstructionController* model = reconstruction_.Get();
    if (model == nullptr || index < 0 || index >= static_cast<int>(model->CurrentCosts().size())) {
        // An index without an entry reads as nothing owed, so callers need no range check of their
        // own.
        return 0.0;
    }
    return model->CurrentCosts()[static_cast<std::size_t>(index)].Value();
}

int AttractionReconstructionUIController::RemainingCount() const
{
    const AttractionReconstructionController* model = reconstruction_.Get();
    return model != nullptr ? static_cast<int>(model->CurrentCosts().size()) : 0;
}

void AttractionReconstructionUIController::Upgradable_OnSpend()
{
    // The event does not say which row to move, so every entry is sent to its current remainder.
    for (int i = 0; i < RemainingCount(); ++i) {
        SetValue(Remaining(i), i, false);
    }
}

std::optional<eng::Promise<>> AttractionReconstructionUIController::SetValue(double value, int index, bool instant)
{
    // A row beyond the price copied when the rows were shown has nothing to count from.
    if (currencyCosts.empty() || index < 0 || index >= static_cast<int>(currencyCosts.size())) {
        return std::nullopt;
    }
    // A disabled component cannot run a count, so the value is then set at once even when counting
    // was asked for.
    return ShowValue(value, index, instant || !IsActiveAndEnabled());
}

void AttractionReconstructionUIController::UpdateState(double value, int index)
{
    const AttractionReconstructionController* model = reconstruction_.Get();
    if (model == nullptr || index < 0 || index >= static_cast<int>(costs.size())) {
        return;
    }
    const Cost& row = costs[static_cast<std::size_t>(index)];
    // The row was checked against the authored rows only; the price may have fewer entries, so the
    // index is checked again before the currency is read.
    if (eng::ui::Image* icon = row.icon.Get(); icon != nullptr && index < RemainingCount()) {
        const auto& currency = model->CurrentCosts()[static_cast<std::size_t>(index)].GetCurrencyData();
        icon->sprite = currency != nullptr ? currency->Icon() : std::string();
    }
    if (eng::ui::Label* label = row.label.Get()) {
        label->GetGameObject().SetActive(true);
        label->text = IdleFramework::Extensions::FormatCoins(value);
    }
}

void AttractionReconstructionUIController::UpdateState()
{
    const int remaining = RemainingCount();
    // With three authored rows and a price of one entry, row 0 is shown and rows 1 and 2 are
    // hidden.
    for (int i = 0; i < static_cast<int>(costs.size()); ++i) {
        if (eng::GameObject* row = costs[static_cast<std::size_t>(i)].content.Get()) {
            row->SetActive(i < remaining);
        }
    }
    for (int i = 0; i < remaining; ++i) {
        SetValue(Remaining(i), i, true);
    }
}

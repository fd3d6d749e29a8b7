/*
 * Turns the timed interaction of the base class into payments on the rebuild price found on the
 * same object. A beginning interaction clears the price's deltas, each time-out pays one step, and
 * the end closes the transaction. While enabled, it also passes the price's spend events to the
 * base's OnSpend. Without a price component, CanTimeInteract stays false and the other handlers do
 * only their base work.
 */
#include "game/park/rides/AttractionReconstructionSpendController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/park/rides/AttractionReconstructionController.h"

#include <algorithm>

void AttractionReconstructionSpendController::OnCreate()
{
    SpendController::OnCreate();
    reconstruction_ = GetGameObject().GetComponent<AttractionReconstructionController>();
    if (reconstruction_.Get() == nullptr) {
        eng::log::Warn(
            "[AttractionReconstructionSpendController] {} has no AttractionReconstructionController; it "
            "takes nothing",
            GetGameObject().Name());
    }
}

void AttractionReconstructionSpendController::OnEnable()
{
    SpendController::OnEnable();
    if (AttractionReconstructionController* target = reconstruction_.Get()) {
        spend_ = target->OnSpend().Connect(
            [this](AttractionReconstructionController&, const CurrencyAmountEventArgs& e) { OnSpend(e); });
    }
}

void AttractionReconstructionSpendController::OnDisable()
{
    SpendController::OnDisable();
    spend_.Reset();
}

void AttractionReconstructionSpendController::OnInteractionBegin()
{
    SpendController::OnInteractionBegin();
    if (AttractionReconstructionController* target = reconstruction_.Get()) {
        std::vector<double>& deltas = target->Deltas();
        // Zeroes the slots without resizing, so their number stays as the price component set it.
        std::fill(deltas.begin(), deltas.end(), 0.0);
    }
}

bool AttractionReconstructionSpendController::CanTimeInteract()
{
    const AttractionReconstructionController* target = reconstruction_.Get();
    return SpendController::CanTimeInteract() && target != nullptr && target->CanPayAnyAmount();
}

void AttractionReconstructionSpendController::OnTimeout()
{
    SpendController::OnTimeout();
    if (AttractionReconstructionController* target = reconstruction_.Get()) {
        // The step is sized from the full prices and what is still owed; TryPayAmount then applies
        // that same step to every remaining entry, each limited by its own balance.
        target->TryPayAmount(GetCurrentStepAmount(target->CurrentPrices(), target->CurrentCosts()));
    }
}

void AttractionReconstructionSpendController::OnInteractionEnd()
{
    SpendController::OnInteractionEnd();
    if (AttractionReconstructionController* target = reconstruction_.Get()) {
        target->EndTransaction();
    }
}

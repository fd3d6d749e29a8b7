/*
 * Decides what a ride's seat upgrade shows from two conditions: whether the level is blocked and
 * whether the ride is burned down. OnCreate finds the ride, OnEnable listens for it burning and
 * OnStart listens to the stations that belong to the level's blockers. The UpdateState without
 * arguments redoes the whole display, while the one with a value and an index handles the layouts
 * and a single label.
 */
#include "game/progression/unlocks/AttractionUpgradableUIController.h"

#include "engine/ui/Image.h"
#include "engine/scene/GameObject.h"
#include "game/framework/economy/CurrencyData.h"
#include "game/park/rides/AttractionController.h"
#include "game/services/idle_earnings/IdleEarningsUnlockableController.h"

namespace {
using Bexfield::InternalDevelopment::IdleEarnings::Scripts::Unlockables::IdleEarningsUnlockableController;
}

void AttractionUpgradableUIController::OnCreate()
{
    UpgradableUIController::OnCreate();
    attraction_ = GetGameObject().GetComponentInParent<AttractionController>(true);
}

void AttractionUpgradableUIController::OnEnable()
{
    UpgradableUIController::OnEnable();
    if (AttractionController* ride = attraction_.Get()) {
        burned_ = ride->OnAttractionBurned().Connect([this](AttractionController&) { Attraction_OnBurned(); });
        // A burning that happened while this was disabled was not heard, so the display is worked
        // out afresh here.
        UpdateState();
    }
}

void AttractionUpgradableUIController::OnDisable()
{
    UpgradableUIController::OnDisable();
    // Only the ride's connection ends here; the station connections stay, so an unlock still
    // refreshes the labels while this is disabled.
    burned_.Reset();
}

void AttractionUpgradableUIController::OnStart()
{
    UpgradableUIController::OnStart();
    // Dropping the old connections first keeps a station from being connected twice.
    stationsUnlocked_.clear();
    if (const UpgradableController* seats = upgradable()) {
        for (const auto& blocker : seats->BlockersList()) {
            if (blocker.currencyData == nullptr) {
                continue;
            }
            IdleEarningsUnlockableController* station =
                IdleEarningsUnlockableController::GetIdleUnlockableControllerById(blocker.currencyData->Id());
            // A blocker whose currency has no station is skipped, and nothing here refreshes the
            // labels for it.
            if (station != nullptr) {
                stationsUnlocked_.push_back(
                    station->OnUnlock().Connect([this](UnlockableController&) { UpdateState(); }));
            }
        }
    }
    UpdateState();
}

void AttractionUpgradableUIController::Attraction_OnBurned()
{
    if (eng::GameObject* root = content.Get()) {
        root->SetActive(false);
    }
}

void AttractionUpgradableUIController::UpdateState(double value, int index)
{
    const UpgradableController* seats = upgradable();
    if (seats == nullptr) {
        return;
    }
    ShowLayouts(!seats->IsBlocked());
    SetCosts(value, index);
}

void AttractionUpgradableUIController::UpdateState()
{
    const UpgradableController* seats = upgradable();
    const AttractionController* ride = attraction_.Get();
    if (seats != nullptr && ride != nullptr) {
        const bool blocked = seats->IsBlocked();
        if (eng::GameObject* blocker = BlockerUI.Get()) {
            blocker->SetActive(blocked);
            if (eng::Transform* icon = blocker->GetTransform().Find("Icon")) {
                if (auto* image = icon->GetGameObject().GetComponent<eng::ui::Image>()) {
                    image->sprite = seats->GetBlockerIcon();
                }
            }
        }
        ShowLayouts(!blocked);
        if (eng::GameObject* root = content.Get()) {
            // Also brings the content back after Attraction_OnBurned hid it, once the ride is no
            // longer burned and a level is left to buy.
            root->SetActive(seats->CanUpgrade() && !ride->IsBurned());
        }
    }
    // Runs even without a ride or an upgradable, when the block above is skipped.
    UpgradableUIController::UpdateState();
}

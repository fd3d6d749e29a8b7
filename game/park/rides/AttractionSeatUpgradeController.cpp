#include "game/park/rides/AttractionSeatUpgradeController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/economy/UpgradeController.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/ui/EXPManager.h"
#include "game/park/rides/AttractionController.h"
#include "game/services/analytics/AnalyticsManager.h"

#include <algorithm>

void AttractionSeatUpgradeController::OnCreate()
{
    UpgradableController::OnCreate();
    attractionController_ = GetGameObject().GetComponentInParent<AttractionController>(true);
    canvasGroup_ = GetGameObject().GetComponentInChildren<eng::ui::CanvasGroup>(true);
    if (attractionController_.Get() == nullptr) {
        // Not for sale then: with no seats to open, CanUpgrade never holds and its area takes nothing.
        eng::log::Debug("[AttractionSeatUpgradeController] {} has no ride on it or above it; it opens no seats",
                        GetGameObject().Name());
    }
}

int AttractionSeatUpgradeController::LevelsLeft() const
{
    const AttractionController* ride = attractionController_.Get();
    const IdleFramework::UpgradeController* upgrade = UpgradeController();
    if (ride == nullptr || upgrade == nullptr || numOfSeatsPerLevel <= 0) {
        return 0;
    }
    // The seat rule counts every seat of the ride as a level, though two are open from the start; the closed seats
    // are what a level can still open, so a level that would open none is not for sale.
    const int byRule = ride->MaxNumOfSeats() / numOfSeatsPerLevel - 1 - upgrade->Level();
    const int closed = std::max(0, ride->MaxNumOfSeats() - ride->CurrentNumOfSeats());
    const int bySeats = (closed + numOfSeatsPerLevel - 1) / numOfSeatsPerLevel;
    return std::max(0, std::min(byRule, bySeats));
}

bool AttractionSeatUpgradeController::CanUpgrade() const
{
    return LevelsLeft() > 0;
}

int AttractionSeatUpgradeController::MaxLevel() const
{
    const IdleFramework::UpgradeController* upgrade = UpgradeController();
    return upgrade != nullptr ? upgrade->Level() + LevelsLeft() : -1;
}

void AttractionSeatUpgradeController::LevelUp()
{
    if (!CanUpgrade()) {
        return;
    }
    if (EXPManager* experience = EXPManager::Instance()) {
        experience->EarnExp(static_cast<float>(expPerLevel), &GetTransform());
    }
    UpgradeController()->LevelUp(1);
    UpgradableController::LevelUp();  // the ride opens its seats
    ResetCosts();
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    const AttractionController* ride = attractionController_.Get();
    if (analytics != nullptr && ride != nullptr) {
        analytics->AttractionUpgradeCustomEvent(ride->GetGameObject().Name(), ride->AttractionDataRecord().ID(),
                                                UpgradeController()->CurrentLevel());
    }
}

void AttractionSeatUpgradeController::ReduceOpacity(float alpha)
{
    if (eng::ui::CanvasGroup* group = canvasGroup_.Get()) {
        group->alpha = alpha;
    }
}

/*
 * Gives each upgrade view its highest level and gathers the views' level-ups into one signal that
 * carries the upgrade type. Views that no longer exist are skipped throughout.
 */
#include "game/services/idle_earnings/IdleEarningsUpgradeService.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Bexfield::InternalDevelopment::IdleEarnings {

IdleEarningsUpgradeService::IdleEarningsUpgradeService(const std::vector<eng::Ref<IdleEarningsUpgradeView>>& upgrades,
                                                       std::shared_ptr<const IdleEarningsConfig> config,
                                                       eng::Engine& engine)
    : IdleEarningsServiceBase(std::move(config), engine), _upgradeViews(upgrades)
{
    for (const auto& ref : _upgradeViews) {
        IdleEarningsUpgradeView* view = ref.Get();
        if (view == nullptr) {
            continue;
        }
        const ResourceData* data = Config().GetResourceData(view->resourceId);
        // An unknown resource counts as having no levels. Every type other than TruckCapacity
        // takes its count from the storage list.
        const std::size_t count = data == nullptr                                           ? 0
                                  : view->upgradeType == IdleEarningsUpgradeType::TruckCapacity ? data->truckCapacities.size()
                                                                                                : data->storageCapacities.size();
        // The list's last entry is the last level: level == count would read past its end.
        view->Initialize(count > 0 ? static_cast<int>(count) - 1 : 0);
        const IdleEarningsUpgradeType type = view->upgradeType;
        // Connected after Initialize, so nothing the view emits while being set up is passed on.
        // The type is captured by value because the local ends with this round of the loop.
        levelUps_.emplace_back(view->OnLevelUp().Connect([this, type] { onUpgradeHappen_.Emit(type); }));
    }
}

// Switches off the first living view of the type and stops there; further views of the same type
// stay as they are.
void IdleEarningsUpgradeService::DisableUpgradeUI(IdleEarningsUpgradeType type)
{
    for (const auto& ref : _upgradeViews) {
        if (IdleEarningsUpgradeView* view = ref.Get(); view != nullptr && view->upgradeType == type) {
            view->GetGameObject().SetActive(false);
            return;
        }
    }
}

}  // namespace Bexfield::InternalDevelopment::IdleEarnings

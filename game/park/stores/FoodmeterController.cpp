/*
 * Lights a row of lamps in proportion to a store's stock. The storage is found at creation, its
 * stock signals are connected while enabled, and the first reading is taken at start.
 */
#include "game/park/stores/FoodmeterController.h"

#include "engine/scene/GameObject.h"
#include "game/park/stores/StoreStorageController.h"

#include <algorithm>
#include <cmath>

void FoodmeterController::OnCreate()
{
    storageController_ = GetGameObject().GetComponentInParent<StoreStorageController>(true);
}

void FoodmeterController::OnEnable()
{
    if (StoreStorageController* storage = storageController_.Get()) {
        added_ = storage->OnStockAdded().Connect([this] { UpdateMeter(); });
        removed_ = storage->OnStockRemoved().Connect([this] { UpdateMeter(); });
    }
}

void FoodmeterController::OnDisable()
{
    added_.Reset();
    removed_.Reset();
}

int FoodmeterController::LitCount() const
{
    const StoreStorageController* storage = storageController_.Get();
    // Written as a negated comparison so that NaN is caught along with zero and negative maximums,
    // before the division.
    if (storage == nullptr || !(storage->MaxAmount() > 0.0f)) {
        return 0;
    }
    // With 4 lamps and 3 of 10 in stock the share is 1.2, which rounds up to 2 lamps.
    const float share = storage->CurrentAmount() / storage->MaxAmount() * static_cast<float>(renderers.size());
    // Stock above the maximum would give too many: 12 of 10 makes 4.8, rounded to 5 and clamped to
    // 4.
    return std::clamp(static_cast<int>(std::ceil(share)), 0, static_cast<int>(renderers.size()));
}

void FoodmeterController::UpdateMeter()
{
    const int lit = LitCount();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        if (eng::MeshRenderer* renderer = renderers[i].Get()) {
            renderer->GetMaterial() = static_cast<int>(i) < lit ? onMat : offMat;
        }
    }
}

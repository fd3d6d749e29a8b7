/*
 * Turns an amount of experience into a star instance under the interface's effects area and writes
 * the amount on the star's EXPOnParticleFinished, which pays it out later. Nothing is credited
 * here, so an early return means the points are dropped.
 */
#include "game/framework/ui/EXPManager.h"

#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/framework/ui/EXPOnParticleFinished.h"
#include "game/framework/ui/UIManager.h"

void EXPManager::EarnExp(float amount, eng::Transform* /*from*/)
{
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr || ui->StarVFX().empty()) {
        eng::log::Warn("[EXPManager] No interface manager with a star template; {} points are lost", amount);
        return;
    }
    auto* loader = GetEngine().FindService<eng::data::SceneLoader>();
    if (loader == nullptr) {
        eng::log::Error("[EXPManager] No scene loader: cannot make star \"{}\"", ui->StarVFX());
        return;
    }
    eng::GameObject* star = loader->Instantiate(GetEngine(), ui->StarVFX(), ui->CanvasVFXSafeArea());
    if (star == nullptr) {
        return;  // the loader has said why
    }
    // The search includes inactive children, so a reward component on a switched-off part of the
    // star still receives its amount.
    auto* reward = star->GetComponentInChildren<EXPOnParticleFinished>(/*includeInactive=*/true);
    if (reward == nullptr) {
        eng::log::Error("[EXPManager] Star \"{}\" has no EXPOnParticleFinished; {} points are lost", ui->StarVFX(),
                        amount);
        // Without the component this star would carry no points, so it is removed instead of being
        // left to fly for nothing.
        GetEngine().Destroy(*star);
        return;
    }
    reward->expAmount = amount;
}

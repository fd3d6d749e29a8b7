/*
 * Waits for the particle effect on its own object to stop, then adds the star's points to the
 * player's level once and destroys the star. The star goes even when there is no level to credit.
 */
#include "game/framework/ui/EXPOnParticleFinished.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/framework/economy/IdleManager.h"
#include "game/framework/economy/LevelController.h"

void EXPOnParticleFinished::OnStart()
{
    if (auto* particles = GetGameObject().GetComponent<eng::ParticleEffect>()) {
        stopped_ = particles->OnStopped().Connect([this](eng::ParticleEffect&) { OnParticlesStopped(); });
    }
}

void EXPOnParticleFinished::OnParticlesStopped()
{
    if (credited_) {
        return;  // one star, one credit, even if its effect is played again before it goes
    }
    // Set before the points are added, so a stop signalled again during AddXp already finds the
    // credit taken.
    credited_ = true;
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    IdleFramework::LevelController* level = idle != nullptr ? idle->PlayerLevel() : nullptr;
    if (level != nullptr) {
        level->AddXp(expAmount);
    } else {
        eng::log::Warn("[EXPOnParticleFinished] No player level; {} points of {} are lost", expAmount,
                       GetGameObject().Name());
    }
    // Destroying the parent takes this object with it; the component's own object is the target
    // only when it has no parent.
    eng::Transform* parent = GetTransform().Parent();
    GetEngine().Destroy(parent != nullptr ? parent->GetGameObject() : GetGameObject());
}

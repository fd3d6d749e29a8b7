#include "game/GameContent.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameApp.h"
#include "game/framework/audio/HapticsManager.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/save/SavedEntity.h"
#include "game/framework/save/SavedObjectController.h"
#include "game/framework/util/ApplicationManager.h"
#include "game/framework/util/StateMachine.h"

void RegisterGameContent(GameApp& app)
{
    eng::data::ComponentRegistry& registry = app.Registry();

    // Platform components that scenes author.
    registry.Register<eng::Animator>();
    registry.Register<eng::ParticleEffect>();
    eng::nav::RegisterNavComponents(registry);
    registry.Register<eng::BoxCollider>();
    registry.Register<eng::SphereCollider>();
    registry.Register<eng::CapsuleCollider>();
    registry.Register<eng::CharacterMover>();
    registry.Register<eng::Rigidbody>();
    eng::AnimatorsOf(app.GetEngine()).SetGraphDirectory(app.Options().dataDir / "animators");

    // Framework.
    registry.Register<EntitySaveSystem::SaveManager>();
    registry.Register<EntitySaveSystem::SavedEntity>();
    registry.Register<EntitySaveSystem::SavedObjectController>();
    registry.Register<StateMachine>();
    registry.Register<HapticsManager>();
    registry.Register<ApplicationManager>();
}

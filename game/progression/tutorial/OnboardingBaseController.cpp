/*
 * Starts a tutorial script in two stages: creation takes the manager, and start has the derived
 * class append its steps before the runner enters the first one. A missing manager or a completed
 * tutorial stops it before any step is built.
 */
#include "game/progression/tutorial/OnboardingBaseController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/framework/stage/GameManager.h"
#include "game/progression/tutorial/OnboardingManager.h"

GameManager* OnboardingBaseController::game()
{
    return GameManager::Instance();
}

void OnboardingBaseController::ToggleAll(bool active, std::initializer_list<eng::Component*> components)
{
    for (eng::Component* component : components) {
        if (component != nullptr && component->GetGameObject().ActiveSelf() != active) {
            component->GetGameObject().SetActive(active);
        }
    }
}

void OnboardingBaseController::OnCreate()
{
    manager_ = OnboardingManager::Instance();
}

void OnboardingBaseController::OnStart()
{
    OnboardingManager* runner = manager_.Get();
    if (runner == nullptr) {
        eng::log::Warn("[{}] No OnboardingManager in the scene: the tutorial does not run", TypeName());
        return;
    }
    if (runner->Complete()) {
        return;
    }
    CreateSteps();
    runner->ExitCurrentStep();  // nothing runs yet: the index is still before the first step
    // The steps must be in the list by now; if CreateSteps added none, index 0 is out of range and
    // entering does nothing.
    runner->SetCurrentStep(0);
    runner->EnterCurrentStep();
}

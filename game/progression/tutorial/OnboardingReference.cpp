#include "game/progression/tutorial/OnboardingReference.h"

#include "engine/scene/GameObject.h"
#include "game/progression/tutorial/OnboardingManager.h"

void OnboardingReference::OnCreate()
{
    OnboardingManager* manager = OnboardingManager::Instance();
    if (manager == nullptr) {
        return;
    }
    for (const std::string& id : tags) {
        manager->AddReference(id, GetGameObject());
    }
    if (deactivate && !manager->Complete()) {
        // The saved completion may not be loaded yet (objects of the game scene are made before the save is
        // read); the manager shows the object again if the save says the tutorial is done.
        manager->AddHiddenReference(*this);
        GetGameObject().SetActive(false);
    }
}

void OnboardingReference::OnDestroy()
{
    OnboardingManager* manager = OnboardingManager::Instance();
    if (manager == nullptr) {
        return;
    }
    for (const std::string& id : tags) {
        manager->RemoveReference(id, GetGameObject());
    }
}

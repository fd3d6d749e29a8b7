/*
 * Hands the registry one component type per call, as a template argument; no component is made
 * here and no state is kept, so the registry passed in is all that changes.
 */
#include "game/progression/tutorial/TutorialComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "game/progression/tutorial/FirstStepsOnboardingController.h"
#include "game/progression/tutorial/OnboardingArrowController.h"
#include "game/progression/tutorial/OnboardingCompassEdgeView.h"
#include "game/progression/tutorial/OnboardingHandController.h"
#include "game/progression/tutorial/OnboardingManager.h"
#include "game/progression/tutorial/OnboardingPathController.h"
#include "game/progression/tutorial/OnboardingReference.h"
#include "game/progression/unlocks/LevelBasedUnlockableController.h"
#include "game/progression/unlocks/LevelUnlockUIController.h"
#include "game/progression/unlocks/OnboardingBasedUnlockableController.h"

void RegisterTutorialComponents(eng::data::ComponentRegistry& registry)
{
    registry.Register<OnboardingManager>();
    registry.Register<OnboardingReference>();
    registry.Register<OnboardingArrowController>();
    registry.Register<OnboardingPathController>();
    registry.Register<OnboardingHandController>();
    registry.Register<OnboardingCompassEdgeView>();
    registry.Register<FirstStepsOnboardingController>();
    // The types from here down live in the unlocks folder but are registered with the tutorial's
    // own, so a type added to either group needs its header above and a call in this list.
    registry.Register<LevelBasedUnlockableController>();
    registry.Register<LevelUnlockUIController>();
    registry.Register<OnboardingBasedUnlockableController>();
}

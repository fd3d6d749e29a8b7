/*
 * Switches the hand picture's object on and off, skipping a missing object or one already in the
 * wanted state.
 */
#include "game/progression/tutorial/OnboardingHandController.h"

void OnboardingHandController::Toggle(bool active)
{
    eng::GameObject* hand = content.Get();
    if (hand != nullptr && hand->ActiveSelf() != active) {
        hand->SetActive(active);
    }
}

void OnboardingHandController::OnStart()
{
    Toggle(false);
}

void OnboardingHandController::OnDisable()
{
    Toggle(false);
}

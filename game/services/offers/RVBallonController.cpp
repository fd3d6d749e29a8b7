/*
 * Keeps the balloon's display hidden from creation until a show call, with every switch going
 * through ToggleActive.
 */
#include "game/services/offers/RVBallonController.h"

namespace {

void ToggleActive(eng::GameObject* object, bool active)
{
    // A missing display is ignored, and a display already in the wanted state gets no SetActive
    // call.
    if (object != nullptr && object->ActiveSelf() != active) {
        object->SetActive(active);
    }
}

}  // namespace

void RVBallonController::OnCreate()
{
    HideBallon();
}

void RVBallonController::ShowBallon()
{
    ToggleActive(ballon.Get(), true);
}

void RVBallonController::HideBallon()
{
    ToggleActive(ballon.Get(), false);
}

void RVBallonController::TryShowBallon()
{
    if (CanShowBallon()) {
        ShowBallon();
    } else {
        HideBallon();
    }
}

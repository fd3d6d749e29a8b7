/*
 * Keeps two objects in opposite active states, following the ride's broken and fixed signals. The
 * ride is looked up at creation because enabling connects to it, and disabling drops both
 * connections.
 */
#include "game/park/rides/BrokenState.h"

#include "game/park/rides/AttractionController.h"

void BrokenState::OnCreate()
{
    controller_ = GetGameObject().GetComponent<AttractionController>();
}

void BrokenState::OnEnable()
{
    if (AttractionController* ride = controller_.Get()) {
        broken_ = ride->OnAttractionBroken().Connect([this](AttractionController&) { Show(true); });
        fixed_ = ride->OnAttractionFixed().Connect([this](AttractionController&) { Show(false); });
    }
}

void BrokenState::OnDisable()
{
    broken_.Reset();
    fixed_.Reset();
}

void BrokenState::Show(bool broken)
{
    // Either look may be unset, so each is checked separately.
    if (eng::GameObject* look = brokenVFX.Get()) {
        look->SetActive(broken);
    }
    if (eng::GameObject* look = workingVFX.Get()) {
        look->SetActive(!broken);
    }
}

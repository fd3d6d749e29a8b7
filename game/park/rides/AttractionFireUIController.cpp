/*
 * Ties a screen button to the fire state of the rides and points a camera at a burned one on
 * demand. The registry's announcement leads to one set of connections per ride, and their signals
 * switch the content on or off. A press borrows the virtual camera, and a routine gives it back
 * after a fixed wait. The camera object's active flag doubles as the busy mark between the two.
 */
#include "game/park/rides/AttractionFireUIController.h"

#include "game/park/rides/AttractionController.h"
#include "game/park/rides/AttractionsManager.h"

void AttractionFireUIController::OnCreate()
{
    if (eng::ui::Button* button = btn.Get()) {
        click_ = button->OnClick().Connect([this] { ShowBurnedAttraction(); });
    }
    ListenToRegistry();
}

void AttractionFireUIController::OnStart()
{
    ListenToRegistry();  // the registry may come later than this button in the scene
}

// Called from both OnCreate and OnStart. The flag is set only once a registry is found, so a
// failed first try leaves the second one free to connect, and a successful one turns it into a
// no-op.
void AttractionFireUIController::ListenToRegistry()
{
    if (listening_) {
        return;
    }
    AttractionsManager* registry = AttractionsManager::Instance();
    if (registry == nullptr) {
        return;
    }
    listening_ = true;
    available_ = registry->OnAttractionsAvailable().Connect([this] { ListenToAttractions(); });
    // The rides may have been registered before this connection existed, in which case waiting for
    // the signal alone would miss them.
    if (!registry->attractions.empty()) {
        ListenToAttractions();
    }
}

void AttractionFireUIController::ListenToAttractions()
{
    // Old connections are dropped before new ones are made, so a repeated announcement does not
    // leave a ride connected twice.
    rides_.clear();
    AttractionsManager* registry = AttractionsManager::Instance();
    if (registry == nullptr) {
        return;
    }
    for (AttractionController* ride : registry->GetAllAttractions()) {
        rides_.push_back(ride->OnAttractionOnFire().Connect([this](AttractionController&) { ShowContent(true); }));
        rides_.push_back(ride->OnAttractionBurned().Connect([this](AttractionController&) { ShowContent(true); }));
        rides_.push_back(ride->OnAttractionFixed().Connect([this](AttractionController&) { ShowContent(false); }));
    }
    // Catches a ride that burned before its signals were connected.
    if (registry->CheckAttractionBurn()) {
        ShowContent(true);
    }
}

void AttractionFireUIController::ShowContent(bool shown)
{
    if (eng::GameObject* root = content.Get(); root != nullptr && root->ActiveSelf() != shown) {
        root->SetActive(shown);
    }
}

void AttractionFireUIController::ShowBurnedAttraction()
{
    eng::VirtualCamera* camera = vCam.Get();
    // An active camera means a showing is still running, so a second press starts no second
    // release routine.
    if (camera == nullptr || camera->GetGameObject().ActiveSelf()) {
        return;
    }
    const AttractionsManager* registry = AttractionsManager::Instance();
    AttractionController* ride = registry != nullptr ? registry->GetBurnedAttraction() : nullptr;
    if (ride == nullptr) {
        return;
    }
    camera->priority = kShowPriority;
    camera->follow = &ride->GetGameObject();
    camera->lookAt = &ride->GetGameObject();
    camera->GetGameObject().SetActive(true);
    StartRoutine(ReleaseCamera());
}

eng::Routine AttractionFireUIController::ReleaseCamera()
{
    co_await eng::WaitSeconds(kShowSeconds);
    // The reference is read again after the wait, because the camera may have been destroyed
    // meanwhile.
    if (eng::VirtualCamera* camera = vCam.Get()) {
        camera->GetGameObject().SetActive(false);
        camera->priority = 0;
        camera->follow.Reset();
        camera->lookAt.Reset();
    }
}

/*
 * Passes drive orders to the animator and turns its named clip events into the signals the truck
 * service listens to. The free functions below accept missing objects, so callers can pass a
 * view's optional parts unchecked.
 */
#include "game/services/idle_earnings/IdleEarningsTruckView.h"

#include "engine/render/WorldLabel.h"
#include "engine/ui/Label.h"

#include <string>

namespace Bexfield::InternalDevelopment::IdleEarnings {

// Listens only while enabled; OnDisable drops the connection. An animator assigned after this
// point is not heard until the next enable.
void IdleEarningsTruckView::OnEnable()
{
    if (eng::Animator* animator = truckAnimator.Get()) {
        clipEvents_ = animator->OnClipEvent().Connect([this](eng::Animator&, const eng::AnimatorClipEvent& event) {
            if (event.name == "OnDriveAwayComplete") {
                OnDriveAwayComplete();
            } else if (event.name == "OnDriveBackComplete") {
                OnDriveBackComplete();
            } else if (event.name == "DriveBackStart") {
                DriveBackStart();
            }
        });
    }
}

void IdleEarningsTruckView::Drive(bool toInside)
{
    eng::Animator* animator = truckAnimator.Get();
    // Sends the signals the clips would have sent, with the start of the drive back before its
    // end, and does so inside this call. Callers must therefore have their own state ready before
    // they call Drive.
    if (animator == nullptr) {
        if (toInside) {
            DriveBackStart();
            OnDriveBackComplete();
        } else {
            OnDriveAwayComplete();
        }
        return;
    }
    animator->SetTrigger(toInside ? "DriveBack" : "DriveAway");
}

void SetLabelText(eng::GameObject* object, std::string_view text, const glm::vec4* color)
{
    if (object == nullptr) {
        return;
    }
    if (auto* label = object->GetComponent<eng::ui::Label>()) {
        label->text = std::string(text);
        if (color != nullptr) {
            label->color = *color;
        }
    }
    // Not an alternative to the label above: an object that carries both kinds gets the text on
    // both.
    if (auto* label = object->GetComponent<eng::WorldLabel>()) {
        label->text = std::string(text);
        if (color != nullptr) {
            label->color = *color;
        }
    }
}

void SetObjectActive(eng::GameObject* object, bool active)
{
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void SetAnimatorTrigger(eng::Animator* animator, std::string_view name)
{
    // A missing parameter is passed over silently, so a misspelt name shows only as an animation
    // that does not play.
    if (animator != nullptr && animator->HasParameter(name)) {
        animator->SetTrigger(name);
    }
}

void SetAnimatorBool(eng::Animator* animator, std::string_view name, bool value)
{
    if (animator != nullptr && animator->HasParameter(name)) {
        animator->SetBool(name, value);
    }
}

}  // namespace Bexfield::InternalDevelopment::IdleEarnings

/*
 * Gives a screen its ways to open and close screens, mostly by forwarding to the controller that
 * Initialize stores. An animated close takes two steps: PlayCloseAnimation fires the trigger and
 * waits out the clip, then CloseThisScreen(true) goes back to the controller for the removal.
 * Without a controller, a screen can only destroy itself, and requests about other screens do
 * nothing.
 */
#include "game/framework/ui/Screen.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/framework/ui/ScreenController.h"

namespace Merrowin::UI {

namespace {
constexpr std::string_view kCloseParameter = "close";
}

void Screen<void>::Initialize(ScreenController& controller)
{
    canvas_ = GetGameObject().GetComponent<eng::ui::Canvas>();
    screenController = &controller;
}

void Screen<void>::CloseThisScreen(bool destroyImmediately)
{
    if (ScreenController* controller = screenController.Get()) {
        controller->CloseScreen(*this, destroyImmediately);
        return;
    }
    // Opened by no controller (or its controller is gone): nothing else would ever remove it.
    eng::log::Warn("[Screen] {} has no screen controller; destroyed at once", GetGameObject().Name());
    GetEngine().Destroy(GetGameObject());
}

Screen<void>* Screen<void>::OpenScreen(const ScreenTemplate& screen)
{
    ScreenController* controller = screenController.Get();
    return controller != nullptr ? controller->OpenScreen(screen) : nullptr;
}

void Screen<void>::CloseAnotherScreen(const ScreenTemplate& screen, bool destroyImmediately)
{
    if (ScreenController* controller = screenController.Get()) {
        controller->CloseScreen(screen, destroyImmediately);
    }
}

void Screen<void>::CloseAllScreens()
{
    if (ScreenController* controller = screenController.Get()) {
        controller->ResetStack();
    }
}

// A null animator counts as having no parameter, so a failed component lookup can be passed in
// directly.
bool Screen<void>::HasParameter(const eng::Animator* animator, std::string_view paramName)
{
    return animator != nullptr && animator->HasParameter(paramName);
}

eng::Routine Screen<void>::PlayCloseAnimation()
{
    // The routine belongs to the controller and may outlive this screen: after a wait only `self` is trusted.
    eng::Ref<Screen> self(this);
    eng::Ref<eng::Animator> animator(GetGameObject().GetComponent<eng::Animator>());
    // A screen with no animator or no "close" parameter skips the waits and is closed straight
    // away.
    if (HasParameter(animator.Get(), kCloseParameter)) {
        animator->SetTrigger(kCloseParameter);
        co_await eng::WaitEndOfFrame();  // the animator has taken the transition by now
        // The animator may have been destroyed during the wait, so its Ref is tested again before
        // use.
        if (animator) {
            const eng::AnimatorStateInfo clip = animator->GetCurrentStateInfo(0);
            if (clip.HasClip()) {
                // Real time, so a screen closing while game time is frozen still goes: a clip of
                // 0.4 s holds it for 0.4 real seconds.
                co_await eng::WaitUnscaledSeconds(clip.length);
            }
        }
    }
    if (Screen* screen = self.Get()) {
        // Passes `true` because the animation is over by now and only the removal remains.
        screen->CloseThisScreen(true);
    }
}

}  // namespace Merrowin::UI

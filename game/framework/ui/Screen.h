#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "game/framework/ui/ScreenTemplate.h"

#include <string_view>
#include <typeinfo>

namespace eng {
class Animator;
}
namespace eng::ui {
class Canvas;
}

namespace Merrowin::UI {

class ScreenController;

/// `Screen<>` is the base of every screen and pop-up; `Screen<T>` (T the concrete screen itself) adds the open and
/// close notices and the pause.
template <class T = void>
class Screen;

/// The component on the root of a screen template. A screen instance is made by its controller when opened and
/// destroyed when closed; nothing is reused.
template <>
class Screen<void> : public eng::Component {
public:
    /// A pop-up is stacked over the open screens; a base screen replaces them all.
    bool isPopUp = false;
    /// Set when the controller opens this screen.
    eng::Ref<ScreenController> screenController;

    /// The canvas on the screen's own object, taken by Initialize; its sorting order is what the controller sets
    /// for pop-ups.
    eng::ui::Canvas* Canvas() const { return canvas_.Get(); }
    void Initialize(ScreenController& controller);

    /// Asks the controller to close this screen: at once, or after its close animation.
    virtual void CloseThisScreen(bool destroyImmediately);
    Screen* OpenScreen(const ScreenTemplate& screen);
    void CloseAnotherScreen(const ScreenTemplate& screen, bool destroyImmediately);
    void CloseAllScreens();
    /// Opens the template and gives the opened screen when it is exactly an S; nullptr otherwise.
    template <class S>
    S* OpenScreenOfType(const ScreenTemplate& screen)
    {
        Screen* opened = OpenScreen(screen);
        if (opened == nullptr || typeid(*opened) != typeid(S)) {
            return nullptr;
        }
        return static_cast<S*>(opened);
    }

    /// The close animation: the "close" trigger, then the clip's length in unscaled time (the interface closes
    /// while the game is frozen), then CloseThisScreen(true). Runs on the controller, which owns it.
    eng::Routine PlayCloseAnimation();
    static bool HasParameter(const eng::Animator* animator, std::string_view paramName);

    /// Its close animation has begun: it is on its way out and is no longer handed to anyone who opens its class.
    bool IsClosing() const { return closing_; }

protected:
    Screen() = default;
    template <class V>
    void DescribeScreen(V& v)
    {
        v("isPopUp", isPopUp);
    }

private:
    friend class ScreenController;

    eng::Ref<eng::ui::Canvas> canvas_;
    bool closing_ = false;
};

/// A concrete screen class derives from Screen<ItsOwnClass>. While a screen with `pause` is enabled the game is
/// frozen: it holds one freeze of the game clock, so two pausing screens, or a pausing screen and anything else that
/// freezes the game, keep it frozen until the last one lets go.
template <class T>
class Screen : public Screen<void> {
public:
    bool pause = true;

    /// Raised by every screen of class T when it is enabled and when it is disabled.
    static eng::Sink<void()> OnScreenOpen() { return onScreenOpen_; }
    static eng::Sink<void()> OnScreenClose() { return onScreenClose_; }

    bool HoldsFreeze() const { return pauseHold_.Held(); }

protected:
    Screen() = default;
    template <class V>
    void DescribeScreen(V& v)
    {
        Screen<void>::DescribeScreen(v);
        v("pause", pause);
    }
    /// A concrete screen's own enable and disable work, after the notices and the pause.
    virtual void OnScreenEnable() {}
    virtual void OnScreenDisable() {}

    void OnEnable() final
    {
        onScreenOpen_.Emit();
        if (pause) {
            pauseHold_ = GetEngine().GetTime().Freeze();
        }
        OnScreenEnable();
    }
    void OnDisable() final
    {
        onScreenClose_.Emit();
        pauseHold_.Release();
        OnScreenDisable();
    }

private:
    eng::FreezeHold pauseHold_;
    static inline eng::Signal<void()> onScreenOpen_;
    static inline eng::Signal<void()> onScreenClose_;
};

}  // namespace Merrowin::UI

#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/framework/ui/Screen.h"
#include "game/framework/ui/ScreenTemplate.h"

#include <string_view>
#include <vector>

namespace Merrowin::UI {

/// Holds the open screens on one stack; the last is the current screen. Opening a base screen replaces everything,
/// pop-ups pile up above with rising canvas sorting orders. Screens are made from their templates as children of the
/// controller's object when opened, and destroyed when closed. One in the scene, in the main interface canvas.
///
/// Classes are compared exactly (a template's class is the type of the screen on its root), never by derivation.
class ScreenController final : public eng::Component {
public:
    /// The controller that started last, or nullptr.
    static ScreenController* Instance() { return instance_.Get(); }

    /// With the template's class on top (and not closing), gives that screen and makes nothing; otherwise opens a
    /// new instance of the template. Nullptr when the template cannot be built or holds no screen.
    Screen<>* OpenScreen(const ScreenTemplate& screen);
    /// Closes the topmost open screen of the template's class: at once, or by its close animation (a screen already
    /// in its close animation is left to finish it). With none open, nothing happens.
    void CloseScreen(const ScreenTemplate& screen, bool destroyImmediately);
    /// Closes this very screen when it is on the stack, else the topmost open screen of its class; with none, an
    /// instance off the stack is destroyed.
    void CloseScreen(Screen<>& screen, bool destroyImmediately);

    /// The top of the stack (also while it plays its close animation), or nullptr.
    Screen<>* CurrentScreen() const;
    /// The canvas sorting order of the current screen of the scene's controller; 0 without one.
    static int CurrentSortingOrder();
    int StackCount() const;
    /// Destroys every open screen and stops the close animations under way.
    void ResetStack();

    // The steps of opening and closing.
    Screen<>* InstantiateNewMenu(const ScreenTemplate& screen);
    /// A base screen resets the stack; a pop-up's canvas sorts at 0 over an empty stack, at the top's order + 2
    /// over one screen and + 1 over more.
    void CalculateMenusOrder(Screen<>& screen);
    /// Removes the screen at `index` (0 the bottom) from the stack and destroys it.
    void DestroyScreen(int index);

    /// Bottom first; entries whose screen was destroyed by someone else read as empty until the next change.
    const std::vector<eng::Ref<Screen<>>>& ScreenStack() const { return screenStack_; }

protected:
    void OnStart() override;

private:
    /// Index of the topmost live screen whose class the predicate accepts, or -1.
    template <class Accept>
    int FindTopmost(Accept accept) const;
    void CloseAt(int index, bool destroyImmediately);
    void DropDestroyed();

    std::vector<eng::Ref<Screen<>>> screenStack_;
    static inline eng::Ref<ScreenController> instance_;
};

}  // namespace Merrowin::UI

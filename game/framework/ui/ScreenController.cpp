/*
 * Runs the screen stack through one path for opening and one for closing. OpenScreen either hands
 * back the top screen or goes through InstantiateNewMenu, which initializes the new instance, lets
 * CalculateMenusOrder clear or inspect the stack beneath it, and only then pushes it. Closing
 * finds an index with FindTopmost and passes it to CloseAt, which destroys the screen or starts
 * its close animation on this controller. Entries are weak in effect: a screen destroyed elsewhere
 * reads as null, so lookups skip it until DropDestroyed removes it.
 */
#include "game/framework/ui/ScreenController.h"

#include "engine/core/Expects.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Merrowin::UI {

namespace {
constexpr int kTargetFrameRate = 60;

// A missing screen or canvas counts as order 0, so a pop-up over a single screen without a canvas
// gets 0 + 2 = 2.
int SortingOrderOf(const Screen<>* screen)
{
    const eng::ui::Canvas* canvas = screen != nullptr ? screen->Canvas() : nullptr;
    return canvas != nullptr ? canvas->sortingOrder : 0;
}
}  // namespace

// Instance() gives nothing until the first controller has started; a later one takes over the
// slot.
void ScreenController::OnStart()
{
    GetEngine().GetTime().SetTargetFrameRate(kTargetFrameRate);
    instance_ = this;
}

// Walks down from the end and skips destroyed entries, so the predicate can take a reference. The
// signed index matters: an empty stack starts at -1 and the loop never runs.
template <class Accept>
int ScreenController::FindTopmost(Accept accept) const
{
    for (int i = static_cast<int>(screenStack_.size()) - 1; i >= 0; --i) {
        Screen<>* screen = screenStack_[static_cast<std::size_t>(i)].Get();
        if (screen != nullptr && accept(*screen)) {
            return i;
        }
    }
    return -1;
}

Screen<>* ScreenController::OpenScreen(const ScreenTemplate& screen)
{
    if (!screen.IsSet()) {
        return nullptr;
    }
    DropDestroyed();
    // A screen in its close animation is on its way out: handing it out would lose the caller's screen when the
    // animation ends, so a new one is opened instead.
    Screen<>* top = CurrentScreen();
    // Just the top is compared. With a screen of this class at index 0 and a pop-up of another
    // class at index 1, a second instance is built.
    if (top != nullptr && !top->IsClosing() && screen.IsOfClass(GetEngine(), top->TypeName())) {
        return top;
    }
    return InstantiateNewMenu(screen);
}

Screen<>* ScreenController::InstantiateNewMenu(const ScreenTemplate& screen)
{
    auto* loader = GetEngine().FindService<eng::data::SceneLoader>();
    if (loader == nullptr) {
        eng::log::Error("[ScreenController] No scene loader: cannot open screen \"{}\"", screen.name);
        return nullptr;
    }
    eng::GameObject* object = loader->Instantiate(GetEngine(), screen.name, &GetTransform());
    if (object == nullptr) {
        return nullptr;  // the loader has said why
    }
    auto* instance = object->GetComponent<Screen<>>();
    if (instance == nullptr) {
        eng::log::Error("[ScreenController] Template \"{}\" has no screen on its root object", screen.name);
        GetEngine().Destroy(*object);
        return nullptr;
    }
    // Taken before Initialize, because the raw pointer cannot tell whether the screen was
    // destroyed by the calls that follow.
    eng::Ref<Screen<>> opened(instance);
    instance->Initialize(*this);
    CalculateMenusOrder(*instance);
    if (!opened) {
        return nullptr;  // its own hooks closed it again
    }
    // Pushed last: a base screen's ResetStack destroys whatever is on the stack, and would take
    // the new screen with it if it were already there.
    screenStack_.push_back(opened);
    eng::log::Info("[ScreenController] Opened {}", instance->TypeName());
    return instance;
}

void ScreenController::CalculateMenusOrder(Screen<>& screen)
{
    if (!screen.isPopUp) {
        ResetStack();  // the new base screen keeps its template's sorting order
        return;
    }
    // The branches below depend on size(), so destroyed entries must go first. The new pop-up is
    // not counted yet: over one base screen at order 5 it gets 7, and the next pop-up gets 7 + 1 =
    // 8.
    DropDestroyed();
    int order = 0;
    if (screenStack_.size() == 1) {
        order = SortingOrderOf(CurrentScreen()) + 2;
    } else if (screenStack_.size() > 1) {
        order = SortingOrderOf(CurrentScreen()) + 1;
    }
    if (eng::ui::Canvas* canvas = screen.Canvas()) {
        canvas->sortingOrder = order;
    }
}

void ScreenController::CloseScreen(const ScreenTemplate& screen, bool destroyImmediately)
{
    if (!screen.IsSet()) {
        return;
    }
    const int index = FindTopmost([&](const Screen<>& open) { return screen.IsOfClass(GetEngine(), open.TypeName()); });
    if (index >= 0) {
        CloseAt(index, destroyImmediately);
    }
}

void ScreenController::CloseScreen(Screen<>& screen, bool destroyImmediately)
{
    // Identity is tried first because two instances of a class can be open at once. If one at
    // index 1 is finishing its close animation under a newer one at index 2, a search by class
    // would close the newer one.
    int index = FindTopmost([&](const Screen<>& open) { return &open == &screen; });
    if (index < 0) {
        index = FindTopmost([&](const Screen<>& open) { return open.TypeName() == screen.TypeName(); });
    }
    if (index >= 0) {
        CloseAt(index, destroyImmediately);
        return;
    }
    // Reached, for example, by a screen that closes itself during Initialize, before it is pushed,
    // when no other of its class is open. It is destroyed at once, whatever destroyImmediately
    // says.
    if (!screen.IsDestroyed()) {
        GetEngine().Destroy(screen.GetGameObject());
    }
}

// The index must come from FindTopmost with no stack change in between, since the entry is
// dereferenced without a null check.
void ScreenController::CloseAt(int index, bool destroyImmediately)
{
    Screen<>* screen = screenStack_[static_cast<std::size_t>(index)].Get();
    if (destroyImmediately) {
        DestroyScreen(index);
        return;
    }
    if (screen->closing_) {
        return;  // its close animation is under way; a second one would close it twice
    }
    // Set before the routine starts, as the screen may be gone afterwards. From here on OpenScreen
    // no longer hands this instance out.
    screen->closing_ = true;
    StartRoutine(screen->PlayCloseAnimation());  // without an animation it is gone when this returns
}

Screen<>* ScreenController::CurrentScreen() const
{
    const int index = FindTopmost([](const Screen<>&) { return true; });
    return index >= 0 ? screenStack_[static_cast<std::size_t>(index)].Get() : nullptr;
}

// Looks the controller up in the current engine instead of through Instance(), so it does not
// depend on OnStart having run.
int ScreenController::CurrentSortingOrder()
{
    eng::Engine* engine = eng::Engine::Current();
    if (engine == nullptr) {
        return 0;
    }
    auto* controller = engine->FindObjectOfType<ScreenController>();
    return controller != nullptr ? SortingOrderOf(controller->CurrentScreen()) : 0;
}

// Counts live screens, so it can be lower than ScreenStack().size() until destroyed entries are
// dropped.
int ScreenController::StackCount() const
{
    return static_cast<int>(std::count_if(screenStack_.begin(), screenStack_.end(),
                                          [](const eng::Ref<Screen<>>& screen) { return screen.Get() != nullptr; }));
}

void ScreenController::ResetStack()
{
    // Close animations run on the controller and would otherwise go on for screens destroyed
    // below.
    StopAllRoutines();
    // The stack is emptied before the first Destroy, so anything that calls back into the
    // controller meanwhile sees no open screens and cannot disturb this loop.
    std::vector<eng::Ref<Screen<>>> open = std::move(screenStack_);
    screenStack_.clear();
    for (const eng::Ref<Screen<>>& screen : open) {
        if (Screen<>* live = screen.Get()) {
            eng::log::Info("[ScreenController] Closed {}", live->TypeName());
            GetEngine().Destroy(live->GetGameObject());
        }
    }
}

void ScreenController::DestroyScreen(int index)
{
    eng::Expects(index >= 0 && index < static_cast<int>(screenStack_.size()),
                 "ScreenController::DestroyScreen: index outside the stack");
    // The reference is copied out and its entry erased before Destroy, so the stack no longer
    // lists the screen while it is being destroyed. An already destroyed entry is simply removed.
    eng::Ref<Screen<>> screen = screenStack_[static_cast<std::size_t>(index)];
    screenStack_.erase(screenStack_.begin() + index);
    if (Screen<>* live = screen.Get()) {
        eng::log::Info("[ScreenController] Closed {}", live->TypeName());
        GetEngine().Destroy(live->GetGameObject());
    }
}

// Shifts later entries down, so an index obtained before this call may no longer fit.
void ScreenController::DropDestroyed()
{
    std::erase_if(screenStack_, [](const eng::Ref<Screen<>>& screen) { return screen.Get() == nullptr; });
}

}  // namespace Merrowin::UI

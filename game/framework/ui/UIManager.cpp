/*
 * Finds interface objects by canvas tag and keeps references to them. The safe-area panels are
 * looked up once at creation, while the experience stack is searched for again whenever its
 * reference is empty.
 */
#include "game/framework/ui/UIManager.h"

#include "engine/scene/Engine.h"
#include "engine/ui/SafeArea.h"
#include "game/framework/ui/EXPView.h"

namespace {

/// The safe-area panel inside the object with the tag, or nothing.
eng::GameObject* SafeAreaUnder(eng::Engine& engine, std::string_view tag)
{
    eng::GameObject* canvas = engine.FindWithTag(tag);
    if (canvas == nullptr) {
        return nullptr;
    }
    auto* panel = canvas->GetComponentInChildren<eng::ui::SafeArea>();
    return panel != nullptr ? &panel->GetGameObject() : nullptr;
}

}  // namespace

void UIManager::OnCreate()
{
    mainCanvasSafeArea_ = SafeAreaUnder(GetEngine(), kMainCanvasTag);
    canvasVFXSafeArea_ = SafeAreaUnder(GetEngine(), kCanvasVFXTag);
    // Called for its side effect of filling the reference early; finding nothing yet is fine.
    ExpStack();
}

ResourceStackController* UIManager::ExpStack()
{
    if (expStack) {
        return expStack.Get();
    }
    eng::GameObject* canvas = GetEngine().FindWithTag(kMainCanvasTag);
    // Inactive objects are included, so a hidden experience view is found too.
    EXPView* view = canvas != nullptr ? canvas->GetComponentInChildren<EXPView>(/*includeInactive=*/true) : nullptr;
    expStack = view != nullptr ? view->GetGameObject().GetComponentInChildren<ResourceStackController>(true) : nullptr;
    return expStack.Get();
}

// Opens the `settingsScreen` template directly, without searching `screens`. Nothing opens before
// a controller has started or while the template is unset.
void UIManager::OpenSettings()
{
    if (Merrowin::UI::ScreenController* controller = Merrowin::UI::ScreenController::Instance()) {
        controller->OpenScreen(settingsScreen);
    }
}

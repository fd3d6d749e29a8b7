#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "game/framework/ui/Screen.h"
#include "game/framework/ui/ScreenController.h"
#include "game/framework/ui/ScreenTemplate.h"
#include "game/framework/util/SceneSingleton.h"
#include "game/player/carrying/ResourceStackController.h"

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

/// The scene's access point to the interface: the safe-area panels of the main canvas (tagged "MainCanvas") and of
/// the effects canvas (tagged "MainCanvasVFX"), the screen templates, the settings screen and the experience star.
class UIManager final : public SceneSingleton<UIManager> {
public:
    static constexpr const char* kMainCanvasTag = "MainCanvas";
    static constexpr const char* kCanvasVFXTag = "MainCanvasVFX";

    std::vector<Merrowin::UI::ScreenTemplate> screens;  ///< what OpenScreen<T> chooses from, in order
    Merrowin::UI::ScreenTemplate settingsScreen;
    std::string starVFX;  ///< the template of the experience star

    template <class V>
    void Describe(V& v)
    {
        v("screens", screens);
        v("settingsScreen", settingsScreen);
        v("starVFX", starVFX);
    }

    eng::Transform* MainCanvasSafeArea() const { return TransformOf(mainCanvasSafeArea_); }
    /// Where effects that fly over the interface are made.
    eng::Transform* CanvasVFXSafeArea() const { return TransformOf(canvasVFXSafeArea_); }
    const std::string& StarVFX() const { return starVFX; }
    /// The stack inside the experience view of the main canvas. The view may come later than the manager (it is
    /// part of the in-game screen), so while none has been found each access looks again.
    ResourceStackController* ExpStack();

    /// Opens the first template in `screens` whose class is exactly T; with none, nothing happens. A non-empty id
    /// goes to the opened screen when its class takes one (SetResourceID).
    template <class T>
    void OpenScreen(std::string_view id = {})
    {
        Merrowin::UI::ScreenController* controller = Merrowin::UI::ScreenController::Instance();
        if (controller == nullptr) {
            eng::log::Warn("[UIManager] No screen controller has started; {} stays closed", eng::TypeName<T>());
            return;
        }
        for (const Merrowin::UI::ScreenTemplate& screen : screens) {
            if (!screen.IsOfClass(GetEngine(), eng::TypeName<T>())) {
                continue;
            }
            Merrowin::UI::Screen<>* opened = controller->OpenScreen(screen);
            if constexpr (requires(T & typed) { typed.SetResourceID(std::string(id)); }) {
                if (auto* typed = dynamic_cast<T*>(opened); typed != nullptr && !id.empty()) {
                    typed->SetResourceID(std::string(id));
                }
            }
            return;
        }
    }

    /// Closes, with its animation, the first open screen of exactly class T under the controller; with none,
    /// nothing happens.
    template <class T>
    void CloseScreen()
    {
        Merrowin::UI::ScreenController* controller = Merrowin::UI::ScreenController::Instance();
        if (controller == nullptr) {
            return;
        }
        for (auto* screen : controller->GetGameObject().GetComponentsInChildren<Merrowin::UI::Screen<>>()) {
            if (typeid(*screen) == typeid(T)) {
                controller->CloseScreen(*screen, false);
                return;
            }
        }
    }

    void OpenSettings();

protected:
    void OnCreate() override;

private:
    static eng::Transform* TransformOf(const eng::Ref<eng::GameObject>& object)
    {
        return object ? &object->GetTransform() : nullptr;
    }

    eng::Ref<eng::GameObject> mainCanvasSafeArea_;
    eng::Ref<eng::GameObject> canvasVFXSafeArea_;
    eng::Ref<ResourceStackController> expStack;
};

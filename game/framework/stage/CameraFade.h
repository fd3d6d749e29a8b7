#pragma once

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/framework/util/Singleton.h"

#include <glm/vec4.hpp>

namespace eng {
class GameObject;
}
namespace eng::ui {
class CanvasGroup;
}

/// The full-screen fade: a black overlay above every interface, under the main camera, faded in game time. Found
/// in the scene or created on demand (and then kept across scene loads); the overlay is built on the first fade and
/// again after a setting changed or the camera went.
class CameraFade final : public Singleton<CameraFade> {
public:
    template <class V>
    void Describe(V& v)
    {
        v("m_fadeColor", fadeColor_);
        v("m_fadeDuration", fadeDuration_);
        v("m_canvasSortingOrder", canvasSortingOrder_);
    }

    /// To black over `duration` seconds of game time (negative: the fade duration; 0: black at once).
    eng::Tween FadeOut(float duration = -1.0f);
    /// To clear over `duration` seconds, then the overlay is hidden.
    eng::Tween FadeIn(float duration = -1.0f);
    /// The same, as routines that end when the fade has completed.
    eng::Routine WaitFadeOut(float duration = -1.0f);
    eng::Routine WaitFadeIn(float duration = -1.0f);

    /// The overlay, built when missing (or rebuilt after a setting changed).
    eng::GameObject* GetCanvas();

    const glm::vec4& FadeColor() const { return fadeColor_; }
    void SetFadeColor(const glm::vec4& color);
    float FadeDuration() const { return fadeDuration_; }
    void SetFadeDuration(float seconds);
    int CanvasSortingOrder() const { return canvasSortingOrder_; }
    void SetCanvasSortingOrder(int order);
    /// The main camera's object, taken on first use.
    eng::GameObject* CameraTransform();
    void SetCameraTransform(eng::GameObject* camera);

    /// The overlay's opacity, 0..1; 0 without an overlay.
    float Opacity() const;
    /// The overlay exists and is shown.
    bool IsShown() const;

private:
    /// Shows the overlay at `startOpacity` and tweens it to `endOpacity`; the running fade, if any, is completed
    /// first, so that whoever waits for it goes on.
    eng::Tween StartFade(float duration, float startOpacity, float endOpacity);

    glm::vec4 fadeColor_{0.0f, 0.0f, 0.0f, 1.0f};
    float fadeDuration_ = 0.3f;  ///< seconds of game time
    int canvasSortingOrder_ = 1000;

    eng::Ref<eng::GameObject> canvasObject_;
    eng::Ref<eng::ui::CanvasGroup> canvasGroup_;
    eng::Ref<eng::GameObject> cameraTransform_;
    eng::Tween fade_;
    bool dirty_ = false;
};

/*
 * Fades the view with a screen-space canvas whose CanvasGroup alpha is tweened between 0 and 1.
 * The setters store a value and raise a dirty flag; the next GetCanvas call drops the old overlay
 * and builds one from the current settings. Both directions go through StartFade, and the Wait
 * routines await the promise of the tween it returns. A fade to the colour leaves the overlay
 * active, while a fade to clear deactivates it on completion.
 */
#include "game/framework/stage/CameraFade.h"

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PromiseWait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

eng::GameObject* CameraFade::CameraTransform()
{
    if (!cameraTransform_) {
        if (eng::Camera* camera = eng::Camera::Main(GetEngine())) {
            cameraTransform_ = &camera->GetGameObject();
        }
    }
    return cameraTransform_.Get();
}

void CameraFade::SetCameraTransform(eng::GameObject* camera)
{
    if (cameraTransform_.Get() != camera) {
        cameraTransform_ = camera;
        dirty_ = true;
    }
}

void CameraFade::SetFadeColor(const glm::vec4& color)
{
    const glm::vec4 d = color - fadeColor_;
    // Compares the squared distance, so colours closer than 1e-5 count as equal and cause no
    // rebuild. One channel changed by 0.001 gives 1e-6, which is enough.
    if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a >= 1e-10f) {
        fadeColor_ = color;
        dirty_ = true;
    }
}

void CameraFade::SetFadeDuration(float seconds)
{
    if (fadeDuration_ != seconds) {
        fadeDuration_ = seconds;
        dirty_ = true;
    }
}

void CameraFade::SetCanvasSortingOrder(int order)
{
    if (canvasSortingOrder_ != order) {
        canvasSortingOrder_ = order;
        dirty_ = true;
    }
}

eng::GameObject* CameraFade::GetCanvas()
{
    // Settings are read only while the overlay is built, so a change means destroying it. Both
    // references are cleared here so that the branch below builds a new one at once.
    if (canvasObject_ && dirty_) {
        GetEngine().Destroy(*canvasObject_);
        canvasObject_.Reset();
        canvasGroup_.Reset();
    }
    if (!canvasObject_) {
        eng::GameObject& object = GetEngine().CreateGameObject("Camera Fade");
        object.SetActive(false);
        auto& canvas = object.AddComponent<eng::ui::Canvas>();
        canvas.sortingOrder = canvasSortingOrder_;
        canvas.renderMode = eng::ui::RenderMode::ScreenSpace;  // no head-mounted display: a screen overlay
        auto& rect = object.AddComponent<eng::ui::RectTransform>();
        rect.sizeDelta = {10.0f, 10.0f};  // its size in the world, were it drawn there; on screen it covers all
        auto& image = object.AddComponent<eng::ui::Image>();
        image.color = fadeColor_;
        image.raycastTarget = false;
        auto& group = object.AddComponent<eng::ui::CanvasGroup>();
        group.alpha = 0.0f;
        group.blocksRaycasts = false;
        if (eng::GameObject* camera = CameraTransform()) {
            object.GetTransform().SetParent(&camera->GetTransform(), /*keepWorldPose=*/false);
        }
        object.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        canvasObject_ = &object;
        canvasGroup_ = &group;
        dirty_ = false;
    }
    return canvasObject_.Get();
}

eng::Tween CameraFade::StartFade(float duration, float startOpacity, float endOpacity)
{
    // Must come before the overlay is shown: completing an earlier FadeIn runs its callback, which
    // deactivates the overlay, and would hide the new fade if it ran after SetActive.
    fade_.Kill(/*complete=*/true);
    eng::GameObject* overlay = GetCanvas();
    overlay->SetActive(true);
    canvasGroup_->alpha = startOpacity;
    // The tween's functions hold this reference, not the raw component, so an overlay destroyed in
    // mid-fade reads as 0 and writes are skipped.
    eng::Ref<eng::ui::CanvasGroup> group = canvasGroup_;
    fade_ = eng::TweensOf(GetEngine())
                .To([group] { return group ? group->alpha : 0.0f; },
                    [group](float alpha) {
                        if (group) {
                            group->alpha = alpha;
                        }
                    },
                    endOpacity, duration)
                .SetLink(*this);
    return fade_;
}

eng::Tween CameraFade::FadeOut(float duration)
{
    if (duration < 0.0f) {
        duration = fadeDuration_;
    }
    // With the default 0.3 the alpha runs from 0 to 1; with 0 it starts at 1, so the screen is
    // covered without waiting for a tween step.
    return StartFade(duration, duration > 0.0f ? 0.0f : 1.0f, 1.0f);
}

eng::Tween CameraFade::FadeIn(float duration)
{
    if (duration < 0.0f) {
        duration = fadeDuration_;
    }
    eng::Tween tween = StartFade(duration, duration > 0.0f ? 1.0f : 0.0f, 0.0f);
    eng::Ref<eng::GameObject> overlay = canvasObject_;
    tween.OnComplete([overlay] {
        if (overlay) {
            overlay->SetActive(false);
        }
    });
    return tween;
}

eng::Routine CameraFade::WaitFadeOut(float duration)
{
    eng::Tween tween = FadeOut(duration);
    co_await eng::WaitPromise(tween.AsPromise());
}

eng::Routine CameraFade::WaitFadeIn(float duration)
{
    eng::Tween tween = FadeIn(duration);
    co_await eng::WaitPromise(tween.AsPromise());
}

float CameraFade::Opacity() const
{
    const eng::ui::CanvasGroup* group = canvasGroup_.Get();
    return group != nullptr ? group->alpha : 0.0f;
}

bool CameraFade::IsShown() const
{
    const eng::GameObject* overlay = canvasObject_.Get();
    return overlay != nullptr && overlay->ActiveInHierarchy();
}

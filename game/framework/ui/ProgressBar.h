#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Promise.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

/// A bar that shows a value from 0 to 1 on a slider and/or a filled image, moving to a new value over 0.3 s of game
/// time. Its content is shown while it is active.
class ProgressBar : public eng::Component {
public:
    /// Seconds of game time a bar takes to reach a new value.
    static constexpr float kDuration = 0.3f;

    bool active = false;
    float value = 0.0f;         ///< the target
    float currentValue = 0.0f;  ///< what the bar shows now
    eng::Ref<eng::GameObject> content;
    eng::Ref<eng::ui::Slider> slider;
    eng::Ref<eng::ui::Image> fill;

    template <class V>
    void Describe(V& v)
    {
        v("active", active);
        v("value", value);
        v("currentValue", currentValue);
        v("content", content);
        v("slider", slider);
        v("fill", fill);
    }

    bool Active() const { return active; }
    float Value() const { return value; }
    /// The bar's own say in whether its content shows; always in the base.
    virtual bool ActiveSelf() const { return true; }

    /// Moves the bar to `value`. The promise resolves when the bar gets there: at once when `instant`, else at the
    /// end of its tween. A call that comes while the bar is still moving stops the earlier tween where it is, and
    /// the earlier promise then never resolves.
    eng::Promise<void> SetValue(float value, bool instant);
    /// `instant` changes nothing; an unchanged flag updates nothing.
    void SetActive(bool active, bool instant);
    /// Shows the content when active, and the current value on the slider and the fill.
    virtual void UpdateState();

    const eng::Tween& RunningTween() const { return tween_; }

protected:
    void OnStart() final { UpdateState(); }
    void OnEnable() final { UpdateState(); }

private:
    eng::Tween tween_;
};

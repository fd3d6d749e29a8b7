#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace eng::ui {
class Image;
class Slider;
}  // namespace eng::ui

/// Binds the global volume to a slider (the slider sets it), or to an image's fill amount (the fill drives it, each
/// frame).
class VolumeSlider final : public eng::Component {
public:
    template <class V>
    void Describe(V& v)
    {
        v("_slider", slider_);
        v("_image", image_);
    }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    static void ChangeGlobalVolume(float volume);

    eng::Ref<eng::ui::Slider> slider_;
    eng::Ref<eng::ui::Image> image_;
    eng::ScopedConnection changed_;
};

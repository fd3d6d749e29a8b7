#pragma once

#include "engine/core/Object.h"
#include "engine/render/CameraPose.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Ease.h"

namespace eng {

/// Sits on the main camera and drives it from the virtual cameras: each frame, after every late update (so the
/// targets have moved), it moves the live virtual cameras, picks the one to show (VirtualCamera explains which)
/// and puts the camera there. A change of shot blends from wherever the camera was over `blendTime` seconds of
/// unscaled time, eased by `blendEase`; the first shot, and every shot with a blend time of 0, is a cut. With no
/// live virtual camera the camera stays where it is.
class CameraBrain final : public Component {
public:
    float blendTime = 1.0f;
    Ease blendEase = Ease::InOutSine;

    template <class V>
    void Describe(V& v)
    {
        v("blendTime", blendTime);
        v("blendEase", blendEase);
    }

    /// The virtual camera being shown (or blended to); null when none is live.
    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }

    /// The live virtual camera of the highest priority; ties go to the one live the latest, then to the first in
    /// hierarchy order. Null when none is live.
    static VirtualCamera* PickVirtualCamera(Engine& engine);

    /// One step of the rig; the brain runs it itself in the frame's draw phase.
    void Step(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CameraPose CurrentPose() const;
    void Apply(const CameraPose& pose);

    Ref<VirtualCamera> active_;
    bool hasShot_ = false;  ///< a virtual camera has been shown since the brain went live
    bool blending_ = false;
    float blendElapsed_ = 0.0f;
    CameraPose blendFrom_;
    Engine::SystemId system_ = 0;
};

}  // namespace eng

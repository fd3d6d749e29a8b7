/*
 * Runs a step each frame while enabled: virtual cameras update first, then one is picked, so the
 * pose applied is the current one. Comparing the pick with active_ detects a change of shot, which
 * either cuts or starts a blend that later steps advance. Poses reach the camera only through
 * Apply.
 */
#include "engine/render/CameraBrain.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace eng {

void CameraBrain::OnEnable()
{
    hasShot_ = false;
    blending_ = false;
    active_.Reset();
    // After late update: the targets have moved this frame.
    system_ = GetEngine().AddSystem(FramePhase::Draw, [this] { Step(GetEngine().GetTime().UnscaledDeltaTime()); });
}

void CameraBrain::OnDisable()
{
    GetEngine().RemoveSystem(system_);
    system_ = 0;
}

VirtualCamera* CameraBrain::PickVirtualCamera(Engine& engine)
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : engine.FindObjectsOfType<VirtualCamera>()) {
        if (best == nullptr || candidate->priority > best->priority ||
            (candidate->priority == best->priority && candidate->LiveSince() > best->LiveSince())) {
            best = candidate;
        }
    }
    return best;
}

void CameraBrain::Step(float deltaTime)
{
    for (VirtualCamera* shot : GetEngine().FindObjectsOfType<VirtualCamera>()) {
        shot->UpdatePose(deltaTime);
    }
    VirtualCamera* chosen = PickVirtualCamera(GetEngine());
    if (chosen == nullptr) {
        // hasShot_ stays set, so the next live shot blends from where the camera was left instead
        // of cutting.
        active_.Reset();
        blending_ = false;
        return;
    }
    if (chosen != active_.Get()) {
        const bool cut = !hasShot_ || blendTime <= 0.0f;
        active_ = chosen;
        hasShot_ = true;
        blending_ = !cut;
        blendElapsed_ = 0.0f;
        // Read before Apply moves anything, so a change in mid-blend continues from the mixed pose
        // on screen.
        blendFrom_ = CurrentPose();
        if (cut) {
            Apply(chosen->Pose());
            return;
        }
    }
    if (!blending_) {
        Apply(chosen->Pose());
        return;
    }
    blendElapsed_ += deltaTime;
    // With blendTime 2 and 0.5 elapsed, progress is 0.25 before easing. Comparing first also
    // avoids dividing by a blendTime set to 0 during the blend.
    const float progress = blendElapsed_ >= blendTime ? 1.0f : blendElapsed_ / blendTime;
    Apply(Mix(blendFrom_, chosen->Pose(), ApplyEase(blendEase, progress)));
    if (progress >= 1.0f) {
        blending_ = false;
    }
}

CameraPose CameraBrain::CurrentPose() const
{
    const Transform& transform = GetTransform();
    const Camera* camera = GetGameObject().GetComponent<Camera>();
    return {transform.Position(), transform.Rotation(), camera != nullptr ? camera->fieldOfView : 60.0f};
}

void CameraBrain::Apply(const CameraPose& pose)
{
    GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = GetGameObject().GetComponent<Camera>()) {
        camera->fieldOfView = pose.fieldOfView;
    }
}

}  // namespace eng

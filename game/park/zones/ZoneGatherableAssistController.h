#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "game/player/interaction/InteractionController.h"

#include "engine/render/VirtualCamera.h"
#include "game/park/zones/ZoneController.h"

/// An area in a zone: a player who stands still in it is shown the zone's nearest living node for 2 s (once per
/// visit). Moving ends the shot at once.
class ZoneGatherableAssistController final : public InteractionController {
public:
    static constexpr const char* kCameraOffCall = "DisableCamera";
    static constexpr float kShotSeconds = 2.0f;
    static constexpr int kShotPriority = 100;

    eng::Ref<eng::VirtualCamera> vCam;
    eng::Ref<ZoneController> zoneController;  ///< the zone among its parents, found at creation

    template <class V>
    void Describe(V& v)
    {
        DescribeInteraction(v);
        v("vCam", vCam);
    }

    void OnInteractionBegin() override;
    void OnInteraction() override;

protected:
    void OnCreate() override;
    InteractionController& NewInstance() override { return AddInstance<ZoneGatherableAssistController>(); }

private:
    bool CameraOn() const;
    bool PlayerMoving() const;
    void DisableCamera();
};

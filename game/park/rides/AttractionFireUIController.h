#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"

#include <vector>

/// The interface's fire button: shown while some ride is on fire or burned, hidden when any ride is repaired or
/// rebuilt. Pressing it shows the burned ride through `vCam` for 1.5 s of game time.
class AttractionFireUIController : public eng::Component {
public:
    static constexpr double kShowSeconds = 1.5;
    static constexpr int kShowPriority = 100;

    eng::Ref<eng::GameObject> content;
    eng::Ref<eng::ui::Button> btn;
    eng::Ref<eng::VirtualCamera> vCam;

    template <class V>
    void Describe(V& v)
    {
        v("content", content);
        v("btn", btn);
        v("vCam", vCam);
    }

    /// Shows the first burned ride; nothing while the camera shows one already, or when no ride is burned.
    void ShowBurnedAttraction();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ListenToRegistry();
    void ListenToAttractions();
    void ShowContent(bool shown);
    eng::Routine ReleaseCamera();

    bool listening_ = false;
    eng::ScopedConnection available_;
    eng::ScopedConnection click_;
    std::vector<eng::ScopedConnection> rides_;
};

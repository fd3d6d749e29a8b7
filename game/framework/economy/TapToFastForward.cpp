#include "game/framework/economy/TapToFastForward.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Raycast.h"
#include "game/framework/economy/IdleManager.h"

namespace IdleFramework {

void TapToFastForward::OnUpdate()
{
    eng::Engine& engine = GetEngine();
    const eng::Input& input = engine.GetInput();
    const eng::Touch* pointer = input.TouchCount() > 0 ? &input.GetTouch(0) : nullptr;
    const bool overInterface = pointer != nullptr && eng::ui::IsPointerOverUI(engine, pointer->position, guiLayers);

    // While the fast-forward key is held it stays on (F on desktop, where S steers).
    bool fastForward = input.GetKey(eng::Key::FastForward);
    if (!overInterface && tapTimeout > 0.0f) {
        fastForward = fastForward || tapTime > 0.0f;  // tapTime as it stood at the start of the frame
        if (pointer != nullptr && pointer->phase == eng::TouchPhase::Ended && downPosition_ == pointer->position) {
            downPosition_.reset();
            tapTime = tapTimeout;
        } else if (pointer != nullptr && pointer->phase == eng::TouchPhase::Began) {
            downPosition_ = pointer->position;
        } else if (tapTime > 0.0f) {
            tapTime -= engine.GetTime().DeltaTime();
        }
    }
    if (IdleManager* manager = IdleManager::Instance()) {
        manager->SetFastForward(fastForward);
    }
}

}  // namespace IdleFramework

#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/framework/ui/ProgressBar.h"

namespace IdleFramework {
class LevelController;
}

/// The player's level on the interface: the level (shown from 1), the points against the need, a progress bar, and
/// an icon that pops when they change. It stays quiet until the player has a point or a level.
class EXPView final : public eng::Component {
public:
    static constexpr float kPopScale = 1.3f;
    static constexpr float kPopSeconds = 0.15f;  ///< game time, each way

    bool autoHide = false;  ///< the content shows only once there is a point or a level
    eng::Ref<eng::GameObject> content;
    eng::Ref<eng::ui::Image> icon;
    eng::Ref<eng::ui::Label> levelLabel;
    eng::Ref<eng::ui::Label> levelProgressLabel;
    eng::Ref<ProgressBar> progressBar;
    bool init = false;  ///< has shown a state with a point or a level

    template <class V>
    void Describe(V& v)
    {
        v("autoHide", autoHide);
        v("content", content);
        v("icon", icon);
        v("levelLabel", levelLabel);
        v("levelProgressLabel", levelProgressLabel);
        v("progressBar", progressBar);
    }

    /// The player's level, taken when the view is created.
    IdleFramework::LevelController* Level() const;
    void UpdateState();
    void UpdateValues();

protected:
    void OnCreate() override;
    void OnStart() override { UpdateValues(); }
    void OnEnable() override;
    void OnDisable() override { invalidated_.Reset(); }

private:
    void OnLevelInvalidate();
    void Pop();

    eng::Ref<IdleFramework::LevelController> levelController_;
    eng::ScopedConnection invalidated_;
};

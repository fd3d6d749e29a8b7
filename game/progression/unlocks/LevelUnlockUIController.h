#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

class LevelBasedUnlockableController;

/// The "Level N" sign on a level gate's locked look, written once when it is made (levels shown from 1).
class LevelUnlockUIController final : public eng::Component {
public:
    static constexpr const char* kLevelFormat = "Level {0}";

    eng::Ref<LevelBasedUnlockableController> unlockableController;  ///< the gate; the one on this object if not set
    eng::Ref<eng::WorldLabel> levelText;
    eng::Ref<eng::ui::Image> expIcon;  ///< takes the player level's experience icon; may be absent

    template <class V>
    void Describe(V& v)
    {
        v("unlockableController", unlockableController);
        v("levelText", levelText);
        v("expIcon", expIcon);
    }

    /// "Level {0}" with the level shown to the player.
    static std::string LevelText(int requiredLevel);

protected:
    void OnCreate() override;
};

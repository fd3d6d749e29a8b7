#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/player/characters/CharacterAnimationController.h"
#include "game/player/characters/MultiCharacterType.h"
#include "game/player/characters/ToolType.h"

#include <string>
#include <vector>

/// One avatar model under the player: its kind, the speeds the player moves at with it, its animation controller and
/// the tools it can hold. The player shows one avatar at a time.
class Character : public eng::Component {
public:
    /// A tool the avatar can hold: its model (may be absent) and the animator bool that holds it.
    struct Tool {
        eng::Ref<eng::GameObject> toolTransform;
        ::ToolType toolType = ::ToolType::None;
        std::string animationParam;

        template <class V>
        void Describe(V& v)
        {
            v("toolTransform", toolTransform);
            v("toolType", toolType);
            v("animationParam", animationParam);
        }
    };

    MultiCharacterType characterType = MultiCharacterType::None;
    float moveSpeed = 8.0f;           ///< metres per second
    float moveSpeedBackwards = 5.0f;  ///< metres per second
    bool moveBackwards = false;
    float rotationSpeed = 10.0f;       ///< interpolation factor per frame
    float moveSpeedMultiplier = 1.0f;  ///< applied to navigation agents only
    eng::Ref<CharacterAnimationController> animationController;
    std::vector<Tool> tools;

    template <class V>
    void Describe(V& v)
    {
        v("characterType", characterType);
        v("moveSpeed", moveSpeed);
        v("moveSpeedBackwards", moveSpeedBackwards);
        v("moveBackwards", moveBackwards);
        v("rotationSpeed", rotationSpeed);
        v("moveSpeedMultiplier", moveSpeedMultiplier);
        v("animationController", animationController);
        v("tools", tools);
    }

    MultiCharacterType CharacterType() const { return characterType; }
    float MoveSpeed() const { return moveSpeed; }
    float MoveSpeedBackwards() const { return moveSpeedBackwards; }
    bool MoveBackwards() const { return moveBackwards; }
    float RotationSpeed() const { return rotationSpeed; }
    float MoveSpeedMultiplier() const { return moveSpeedMultiplier; }
    CharacterAnimationController* AnimationController() const { return animationController.Get(); }
    const std::vector<Tool>& Tools() const { return tools; }
    ::ToolType CurrentTool() const { return currentTool_; }

    /// Shows the tool of that kind, sets its animator bool and makes it current; hides every other tool and clears
    /// its bool. False when the avatar has no tool of that kind (with None: every tool hidden, none current).
    bool TryChangeTool(::ToolType type);

protected:
    void OnStart() override { currentTool_ = ::ToolType::None; }

private:
    ::ToolType currentTool_ = ::ToolType::None;
};

#pragma once

#include "game/framework/economy/VisualController.h"

namespace IdleFramework {

class LevelController;

/// A visual that follows an experience level.
class VisualLevelController final : public VisualController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeVisual(v);
        v("level", level);
    }

    int CurrentLevel() const override;
    LevelController* Level() const { return level.Get(); }
    /// Moves the subscription to the new level; the same level changes nothing.
    void SetLevel(LevelController* newLevel);

    eng::Ref<LevelController> level;

protected:
    bool HasTarget() const override { return level.Get() != nullptr; }
    void Connect() override;
    void OnCreate() override;
};

}  // namespace IdleFramework

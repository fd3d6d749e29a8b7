#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/economy/LeveledModifierController.h"

namespace IdleFramework {

class LevelController;

/// A modifier that follows an experience level (level 1 without one); the player's level takes the points it needs
/// per level from such a modifier.
class LevelModifierController final : public LeveledModifierController {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeModifier(v);
        v("unlocked", unlocked);
        v("level", level);
    }

    std::string_view EntityType() const override { return "LevelModifier"; }
    void Validate() override;

    eng::Ref<LevelController> level;

protected:
    void OnCreate() override;
    void OnDestroy() override { levelInvalidated_.Reset(); }

private:
    eng::ScopedConnection levelInvalidated_;
};

}  // namespace IdleFramework

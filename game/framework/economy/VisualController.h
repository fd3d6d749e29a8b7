#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ReadContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace IdleFramework {

/// Switches scene objects on while the level it follows is within [minLevel, maxLevel] (maxLevel -1: no top).
class VisualController : public eng::Component {
public:
    virtual int CurrentLevel() const = 0;
    /// Shows or hides every object of the list that still exists.
    void UpdateState();
    /// Keeps minLevel at 0 or more and a maxLevel other than -1 at least minLevel.
    void Validate(eng::data::ReadContext& context);

    int minLevel = 0;
    int maxLevel = -1;
    std::vector<eng::Ref<eng::GameObject>> objects;

protected:
    VisualController() = default;

    template <class V>
    void DescribeVisual(V& v)
    {
        v("minLevel", minLevel);
        v("maxLevel", maxLevel);
        v("objects", objects);
    }

    /// Whether a target is set; without one the visual changes nothing.
    virtual bool HasTarget() const = 0;
    /// Follows the target's level changes while enabled.
    virtual void Connect() = 0;
    void Disconnect() { targetChanged_.Reset(); }

    void OnCreate() override { UpdateState(); }
    void OnStart() override { UpdateState(); }
    void OnEnable() override { Connect(); }
    void OnDisable() override { Disconnect(); }

    eng::ScopedConnection targetChanged_;
};

}  // namespace IdleFramework

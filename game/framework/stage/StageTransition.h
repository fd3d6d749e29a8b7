#pragma once

#include "engine/data/ReadContext.h"
#include "engine/time/Routine.h"

#include <nlohmann/json.hpp>

#include <memory>

/// What runs around a stage change: out before the old stage goes (and, instantly, before the first stage), in
/// after the new stage has loaded. The routines run on the stage manager, which waits for each to end.
class StageTransition {
public:
    virtual ~StageTransition() = default;
    virtual eng::Routine TransitionOut(bool instant) = 0;
    virtual eng::Routine TransitionIn(bool instant) = 0;
};

// In data a transition is an object naming its kind: {"type": "StageFadeTransition", "fadeInDelay": 0.5}; null
// means none. An unknown kind is an error at the field, and the stage is then shown without a transition.
bool FromJson(const nlohmann::json& json, std::shared_ptr<StageTransition>& transition,
              eng::data::ReadContext& context);
nlohmann::json ToJson(const std::shared_ptr<StageTransition>& transition);

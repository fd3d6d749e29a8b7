#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

enum class StageState : std::uint8_t { None = 0, Loaded = 1, Started = 2 };
constexpr std::array<std::pair<StageState, std::string_view>, 3> EnumNames(StageState*)
{
    return {{{StageState::None, "None"}, {StageState::Loaded, "Loaded"}, {StageState::Started, "Started"}}};
}

/// The root component of every stage template. It follows the stage manager's events in its stage state; a
/// park's stage overrides the three stage operations. Every stage root hears the events of the stage manager,
/// whichever stage they are about.
class StageBaseController : public eng::Component {
public:
    StageState GetStageState() const { return stageState_; }
    /// Stores the state and raises OnStateChanged when it differs.
    void SetStageState(StageState state);
    eng::Sink<void(StageBaseController&)> OnStateChanged() { return onStateChanged_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void StageLoaded() {}
    virtual void StageStarted() {}
    virtual void StageUnloaded() {}

private:
    StageState stageState_ = StageState::None;
    eng::Signal<void(StageBaseController&)> onStateChanged_;
    eng::ScopedConnection loaded_;
    eng::ScopedConnection started_;
    eng::ScopedConnection unloaded_;
};

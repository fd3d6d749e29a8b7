#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/audio/PlaySoundOn.h"

namespace eng::ui {
class Toggle;
}

/// Plays its clip on each change of the toggle on its own object, on or off. Bound once when it starts, and kept
/// while it is disabled.
class PlaySoundOnToggle final : public PlaySoundOn {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeClip(v);
    }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    eng::Ref<eng::ui::Toggle> toggle_;
    eng::ScopedConnection changed_;  ///< ends with the component, which may go before its object
};

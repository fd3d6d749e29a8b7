#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace eng::ui {
class Toggle;
}

/// A settings toggle for the music or the effects: on while the sound is heard. Its changes call Toggle().
class ToggleAudio final : public eng::Component {
public:
    template <class V>
    void Describe(V& v)
    {
        v("_toggleMusic", toggleMusic_);
        v("_toggleEffects", toggleEffects_);
    }

    /// Passes the toggle's state to the sound manager's music or effects toggle.
    void Toggle();

protected:
    void OnCreate() override;

private:
    bool toggleMusic_ = false;
    bool toggleEffects_ = false;
    eng::Ref<eng::ui::Toggle> toggle_;
    eng::ScopedConnection changed_;
};

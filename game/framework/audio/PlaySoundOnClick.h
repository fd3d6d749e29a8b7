#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/audio/PlaySoundOn.h"

namespace eng::ui {
class Button;
}

/// Plays its clip on each click of the button on its own object.
class PlaySoundOnClick final : public PlaySoundOn {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeClip(v);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Ref<eng::ui::Button> btn_;
    eng::ScopedConnection click_;
};

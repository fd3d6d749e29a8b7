#pragma once

#include "game/framework/stage/StageTransition.h"

/// Blacks the screen out and fades it back in through the screen fade (CameraFade).
class StageFadeTransition final : public StageTransition {
public:
    static constexpr const char* kTypeName = "StageFadeTransition";

    float fadeDuration = -1.0f;  ///< seconds; -1 is the screen fade's own duration
    float fadeInDelay = 0.0f;    ///< seconds of game time the screen stays black after the stage loaded

    template <class V>
    void Describe(V& v)
    {
        v("fadeDuration", fadeDuration);
        v("fadeInDelay", fadeInDelay);
    }

    /// Instant: black at once (unless the duration is 0). Otherwise fades out and ends when the screen is black.
    eng::Routine TransitionOut(bool instant) override;
    /// Instant: clear at once (unless the duration is 0). Otherwise waits `fadeInDelay`, fades in and ends when the
    /// screen is clear.
    eng::Routine TransitionIn(bool instant) override;
};

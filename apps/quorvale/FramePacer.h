#pragma once

#include <cmath>

/// Turns real time into whole fixed frames: the desktop runner steps the same 1/60 s frames as the headless one,
/// however fast the screen refreshes. After a stall (a dragged window, a breakpoint) at most `maxFramesPerUpdate`
/// frames are caught up and the rest of the backlog is dropped, so the game does not race to catch up.
class FramePacer {
public:
    FramePacer(double frameDelta, int maxFramesPerUpdate) : frameDelta_(frameDelta), maxFrames_(maxFramesPerUpdate) {}

    /// Adds `realSeconds` (negative or not finite counts as 0) and returns how many frames to step now.
    int Advance(double realSeconds)
    {
        if (std::isfinite(realSeconds) && realSeconds > 0.0) {
            pending_ += realSeconds;
        }
        const auto due = static_cast<long long>(pending_ / frameDelta_);
        if (due > maxFrames_) {
            pending_ = 0.0;
            return maxFrames_;
        }
        pending_ -= static_cast<double>(due) * frameDelta_;
        return static_cast<int>(due);
    }
    /// Real time not yet stepped, seconds (less than one frame after each Advance).
    double Pending() const { return pending_; }

private:
    double frameDelta_;
    int maxFrames_;
    double pending_ = 0.0;
};

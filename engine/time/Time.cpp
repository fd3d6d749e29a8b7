/*
 * Advances the clocks once per frame and counts the holds that freeze game time. Each FreezeHold
 * stands for one count, which Release() gives back, so a hold must not outlive its Time.
 */
#include "engine/time/Time.h"

#include <cmath>
#include <utility>

namespace eng {

// The source is emptied, so one freeze is counted down only once.
FreezeHold::FreezeHold(FreezeHold&& other) noexcept : time_(std::exchange(other.time_, nullptr)) {}

FreezeHold& FreezeHold::operator=(FreezeHold&& other) noexcept
{
    if (this != &other) {
        Release();
        time_ = std::exchange(other.time_, nullptr);
    }
    return *this;
}

void FreezeHold::Release()
{
    if (time_ != nullptr) {
        --time_->freezeCount_;
        time_ = nullptr;
    }
}

bool Time::SetTimeScale(float scale)
{
    if (!std::isfinite(scale) || scale < 0.0f) {
        return false;
    }
    timeScale_ = scale;
    return true;
}

FreezeHold Time::Freeze()
{
    ++freezeCount_;
    return FreezeHold(this);
}

bool Time::SetFixedDeltaTime(float seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        return false;
    }
    fixedStep_ = seconds;
    return true;
}

void Time::BeginFrame(double frameDelta)
{
    frameDelta_ = frameDelta;
    ++frameCount_;
    unscaledDelta_ = frameDelta;
    // With a delta of 0.02 and a scale of 0.5, game time gains 0.01; while frozen it gains 0.
    delta_ = frameDelta * TimeScale();
    unscaledTime_ += unscaledDelta_;
    realTime_ += frameDelta;
    gameTime_ += delta_;
}

}  // namespace eng

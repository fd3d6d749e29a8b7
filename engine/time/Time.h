#pragma once

#include <cstdint>
#include <memory>

namespace eng {

class Time;

/// While held, game time stands still. Pausing screens and the rewarded-video gate take one; game time runs again
/// when the last one is released. Move-only; releasing twice is harmless.
class FreezeHold {
public:
    FreezeHold() = default;
    FreezeHold(FreezeHold&& other) noexcept;
    FreezeHold& operator=(FreezeHold&& other) noexcept;
    FreezeHold(const FreezeHold&) = delete;
    FreezeHold& operator=(const FreezeHold&) = delete;
    ~FreezeHold() { Release(); }

    void Release();
    bool Held() const { return time_ != nullptr; }

private:
    friend class Time;
    explicit FreezeHold(Time* time) : time_(time) {}
    Time* time_ = nullptr;
};

/// The clocks of one engine. Game time advances by the frame delta times the time scale; unscaled time by the frame
/// delta; real time by the frame delta plus whatever the runner or a test adds while the game is suspended.
class Time {
public:
    /// Seconds of game time this frame (the fixed step inside fixed updates).
    float DeltaTime() const { return inFixedStep_ ? fixedStep_ : static_cast<float>(delta_); }
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    double GameTime() const { return inFixedStep_ ? fixedTime_ : gameTime_; }
    double UnscaledTime() const { return unscaledTime_; }
    double RealTime() const { return realTime_; }
    std::uint64_t FrameCount() const { return frameCount_; }

    /// The scale set outright (the developer time tool; 1 by default). The effective scale is 0 while frozen.
    float TimeScale() const { return freezeCount_ > 0 ? 0.0f : timeScale_; }
    float BaseTimeScale() const { return timeScale_; }
    /// Negative or non-finite scales are refused.
    bool SetTimeScale(float scale);

    [[nodiscard]] FreezeHold Freeze();
    bool Frozen() const { return freezeCount_ > 0; }
    int FreezeCount() const { return freezeCount_; }

    float FixedDeltaTime() const { return fixedStep_; }
    /// A step of 0 or less (or not finite) is refused and the previous one stays, so the fixed loop cannot spin.
    bool SetFixedDeltaTime(float seconds);
    bool InFixedStep() const { return inFixedStep_; }

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    /// Seconds of real time for one frame (fixed in both runners).
    double FrameDelta() const { return frameDelta_; }

private:
    friend class Engine;
    friend class FreezeHold;

    void BeginFrame(double frameDelta);
    void AdvanceRealTime(double seconds) { realTime_ += seconds; }
    void EnterFixedStep(double fixedTime)
    {
        inFixedStep_ = true;
        fixedTime_ = fixedTime;
    }
    void LeaveFixedStep() { inFixedStep_ = false; }

    double frameDelta_ = 1.0 / 60.0;
    double delta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double gameTime_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double realTime_ = 0.0;
    std::uint64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    int freezeCount_ = 0;
    float fixedStep_ = 0.02f;
    bool inFixedStep_ = false;
    int targetFrameRate_ = -1;
};

}  // namespace eng

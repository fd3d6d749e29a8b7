#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace eng {

class Engine;

/// The feedbacks the device's haptics plug-in offers.
enum class HapticKind : std::uint8_t { Warning, Failure, Success, Light, Medium, Heavy, Default, Vibrate, Selection };

std::string_view HapticKindName(HapticKind kind);

/// The platform's haptics plug-in: nine feedbacks and one global on/off flag (on at start). While the flag is off
/// every feedback call does nothing; a backend only says how a feedback reaches its motor.
class Haptics {
public:
    Haptics() = default;
    virtual ~Haptics() = default;
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    void Play(HapticKind kind);
    void Warning() { Play(HapticKind::Warning); }
    void Failure() { Play(HapticKind::Failure); }
    void Success() { Play(HapticKind::Success); }
    void Light() { Play(HapticKind::Light); }
    void Medium() { Play(HapticKind::Medium); }
    void Heavy() { Play(HapticKind::Heavy); }
    void Default() { Play(HapticKind::Default); }
    void Vibrate() { Play(HapticKind::Vibrate); }
    void Selection() { Play(HapticKind::Selection); }

    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }

protected:
    /// One feedback that got past the on/off flag.
    virtual void Feedback(HapticKind kind) = 0;

private:
    bool active_ = true;
};

/// The engine's haptics backend, one of its services: the one installed with SetHapticsDevice, else a LoggingHaptics
/// made on first use (the desktop and headless runners have no motor).
Haptics& HapticsDevice(Engine& engine);
/// Installs `device` (nullptr: a fresh LoggingHaptics). Use this rather than Engine::SetService, which would file a
/// derived backend under its own type, where HapticsDevice does not look.
void SetHapticsDevice(Engine& engine, std::shared_ptr<Haptics> device);

}  // namespace eng

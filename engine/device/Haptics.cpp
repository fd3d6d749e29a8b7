/*
 * Names the kinds of haptic feedback, filters requests while a device is inactive, and keeps one
 * device per engine as a service. HapticsDevice falls back to a LoggingHaptics on first use, so
 * callers get a device without installing one.
 */
#include "engine/device/Haptics.h"

#include "engine/device/LoggingHaptics.h"
#include "engine/scene/Engine.h"

#include <utility>

namespace eng {

std::string_view HapticKindName(HapticKind kind)
{
    switch (kind) {
        case HapticKind::Warning:
            return "warning";
        case HapticKind::Failure:
            return "failure";
        case HapticKind::Success:
            return "success";
        case HapticKind::Light:
            return "light";
        case HapticKind::Medium:
            return "medium";
        case HapticKind::Heavy:
            return "heavy";
        case HapticKind::Default:
            return "default";
        case HapticKind::Vibrate:
            return "vibrate";
        case HapticKind::Selection:
            return "selection";
    }
    // Reached only by a value outside the cases above, such as a cast integer.
    return "unknown";
}

void Haptics::Play(HapticKind kind)
{
    // Checked here so that Feedback is not called while inactive.
    if (!active_) {
        return;
    }
    Feedback(kind);
}

Haptics& HapticsDevice(Engine& engine)
{
    if (Haptics* installed = engine.FindService<Haptics>()) {
        return *installed;
    }
    // Passing null installs the logging device, which the second lookup then finds.
    SetHapticsDevice(engine, nullptr);
    return *engine.FindService<Haptics>();
}

void SetHapticsDevice(Engine& engine, std::shared_ptr<Haptics> device)
{
    if (device == nullptr) {
        device = std::make_shared<LoggingHaptics>();
    }
    engine.SetService<Haptics>(std::move(device));
}

}  // namespace eng

#pragma once

#include "engine/device/Haptics.h"

namespace eng {

/// Desktop and headless haptics: there is no motor, so each feedback is a debug log line.
class LoggingHaptics final : public Haptics {
protected:
    void Feedback(HapticKind kind) override;
};

}  // namespace eng

#pragma once

#include "engine/device/Haptics.h"

#include <vector>

namespace eng {

/// Test haptics: keeps every feedback that reached the motor (none while the flag is off), in order.
class RecordingHaptics final : public Haptics {
public:
    const std::vector<HapticKind>& Played() const { return played_; }
    void Clear() { played_.clear(); }

protected:
    void Feedback(HapticKind kind) override { played_.push_back(kind); }

private:
    std::vector<HapticKind> played_;
};

}  // namespace eng

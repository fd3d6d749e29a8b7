/*
 * Stands in for a motor by logging the feedback's name.
 */
#include "engine/device/LoggingHaptics.h"

#include "engine/core/Log.h"

namespace eng {

void LoggingHaptics::Feedback(HapticKind kind)
{
    log::Debug("[Haptics] {}", HapticKindName(kind));
}

}  // namespace eng

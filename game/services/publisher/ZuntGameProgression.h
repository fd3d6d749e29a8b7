#pragma once

#include "engine/device/EventParameters.h"

namespace Ondrava::ZuntPlugins {

/// The SDK's game-progression events. Without the SDK they are dropped.
class ZuntGameProgression {
public:
    class ProgressionEvents {
    public:
        static void MissionStarted(int missionID, eng::EventParameters parameters);
        static void MissionComplete(eng::EventParameters parameters);
        static void MissionFailed(eng::EventParameters parameters);
    };
};

}  // namespace Ondrava::ZuntPlugins

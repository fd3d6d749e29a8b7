/*
 * Passes mission events on to the SDK, logging each one first so that the log also shows events
 * dropped for want of an SDK.
 */
#include "game/services/publisher/ZuntGameProgression.h"

#include "engine/core/Log.h"
#include "engine/device/PublisherSdk.h"
#include "game/services/publisher/ZuntState.h"

namespace Ondrava::ZuntPlugins {

namespace {
// Looked up for each event instead of being kept, so no pointer outlasts its state; null when
// either the state or the SDK is absent.
eng::PublisherSdk* Sdk()
{
    ZuntState* state = ZuntState::Current();
    return state != nullptr ? state->Sdk() : nullptr;
}
}  // namespace

// Only the start carries the mission's number; the two ending events pass just their parameters.
void ZuntGameProgression::ProgressionEvents::MissionStarted(int missionID, eng::EventParameters parameters)
{
    eng::log::Info("ProgressionEvents::MissionStarted: missionID={}", missionID);
    if (eng::PublisherSdk* sdk = Sdk()) {
        sdk->MissionStarted(missionID, parameters);
    }
}

void ZuntGameProgression::ProgressionEvents::MissionComplete(eng::EventParameters parameters)
{
    eng::log::Info("ProgressionEvents::MissionComplete");
    if (eng::PublisherSdk* sdk = Sdk()) {
        sdk->MissionComplete(parameters);
    }
}

void ZuntGameProgression::ProgressionEvents::MissionFailed(eng::EventParameters parameters)
{
    eng::log::Info("ProgressionEvents::MissionFailed");
    if (eng::PublisherSdk* sdk = Sdk()) {
        sdk->MissionFailed(parameters);
    }
}

}  // namespace Ondrava::ZuntPlugins

/*
 * Connects the game's events and remote values to the publisher's SDK, which each call looks up
 * anew through the current ZuntState. Nothing is stored here: the override table and the fetch
 * signal live in that state. Logging and reading accept a missing state, while subscribing and
 * overriding require one.
 */
#include "game/services/publisher/ZuntAnalytics.h"

#include "engine/core/Expects.h"
#include "engine/device/PublisherSdk.h"
#include "game/services/publisher/ZuntState.h"

namespace Ondrava::ZuntPlugins {

void ZuntAnalytics::LogEvent(const std::string& eventName, const eng::EventParameters& parameters, bool timed,
                             bool internal)
{
    ZuntState* state = ZuntState::Current();
    eng::PublisherSdk* sdk = state != nullptr ? state->Sdk() : nullptr;
    if (sdk == nullptr) {
        return;
    }
    sdk->LogEvent(kEventTargets, eventName, parameters, timed, internal);
}

std::string ZuntAnalytics::GetStringValue(std::string_view key)
{
    ZuntState* state = ZuntState::Current();
    if (state == nullptr) {
        return {};
    }
    if (auto it = state->remoteOverrides.find(key); it != state->remoteOverrides.end()) {
        // The presence of the key decides, so an override with an empty text still hides the SDK's
        // value. The SDK is not asked at all in that case.
        return it->second;
    }
    eng::PublisherSdk* sdk = state->Sdk();
    return sdk != nullptr ? sdk->GetStringValue(key) : std::string();
}

bool ZuntAnalytics::IsRemoteFetchComplete()
{
    ZuntState* state = ZuntState::Current();
    eng::PublisherSdk* sdk = state != nullptr ? state->Sdk() : nullptr;
    return sdk != nullptr && sdk->IsRemoteFetchComplete();
}

eng::Sink<void(bool)> ZuntAnalytics::OnRemoteFetchCompletedEvent()
{
    ZuntState* state = ZuntState::Current();
    // The sink belongs to a signal inside the state, so without a state there is nothing to
    // return.
    eng::Expects(state != nullptr, "ZuntAnalytics::OnRemoteFetchCompletedEvent: no engine is running");
    state->Sdk();  // forwards the SDK's event, when there is an SDK
    return state->onRemoteFetchCompleted;
}

void ZuntAnalytics::OverrideRemoteValue(std::string_view key, std::string value)
{
    ZuntState* state = ZuntState::Current();
    eng::Expects(state != nullptr, "ZuntAnalytics::OverrideRemoteValue: no engine is running");
    // A second override of the same key replaces the first, and the next GetStringValue sees it.
    state->remoteOverrides[std::string(key)] = std::move(value);
}

}  // namespace Ondrava::ZuntPlugins

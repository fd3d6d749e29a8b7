/*
 * Finds the running engine's shared state and, whenever the SDK is asked for, moves the fetch
 * subscription to whichever SDK the engine has now.
 */
#include "game/services/publisher/ZuntState.h"

#include "engine/device/PublisherSdk.h"
#include "engine/scene/Engine.h"

namespace Ondrava::ZuntPlugins {

ZuntState* ZuntState::Current()
{
    eng::Engine* engine = eng::Engine::Current();
    return engine == nullptr ? nullptr : &engine->Service<ZuntState>();
}

eng::PublisherSdk* ZuntState::Sdk()
{
    eng::PublisherSdk* sdk = eng::PublisherSdkOf(engine_);
    if (sdk != boundSdk_) {
        boundSdk_ = sdk;
        // Dropped even when the new SDK is null, so a stale link never remains.
        fetchForward_.Reset();
        if (sdk != nullptr) {
            fetchForward_ = sdk->OnRemoteFetchCompleted().Connect([this](bool ok) { onRemoteFetchCompleted.Emit(ok); });
        }
    }
    return sdk;
}

}  // namespace Ondrava::ZuntPlugins
